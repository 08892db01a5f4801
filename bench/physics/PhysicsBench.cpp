// Query costs against the peer scene (200 characters, 50 triggers) and the
// cost of one whole frame of it; one frame of drifting dynamic bodies, left
// alone or turned by the game every frame.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsSystem.h"
#include "physics/PeerScene.h"

namespace {

using namespace engine;

bench::PeerScene& Scene() {
  static bench::PeerScene* scene = [] {
    auto* s = new bench::PeerScene({});
    for (int i = 0; i < 100; ++i) s->Frame();
    return s;
  }();
  scene->GetWorld().MakeCurrent();
  return *scene;
}

void BM_PeerFrame(benchmark::State& state) {
  bench::PeerScene& scene = Scene();
  for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_PeerFrame);

void BM_RaycastDown(benchmark::State& state) {
  PhysicsSystem& physics = Scene().GetWorld().GetOrAddSystem<PhysicsSystem>();
  float x = -30.0f;
  RaycastHit hit;
  for (auto _ : state) {
    x = x > 30.0f ? -30.0f : x + 0.37f;
    benchmark::DoNotOptimize(physics.Raycast({x, 10, x * 0.5f}, {0, -1, 0}, hit));
  }
}
BENCHMARK(BM_RaycastDown);

void BM_OverlapSphereNonAlloc(benchmark::State& state) {
  PhysicsSystem& physics = Scene().GetWorld().GetOrAddSystem<PhysicsSystem>();
  std::array<Collider*, 64> buffer{};
  float x = -30.0f;
  for (auto _ : state) {
    x = x > 30.0f ? -30.0f : x + 0.37f;
    benchmark::DoNotOptimize(physics.OverlapSphereNonAlloc({x, 1, -x}, 3.0f, buffer));
  }
}
BENCHMARK(BM_OverlapSphereNonAlloc);

void BM_SphereCast(benchmark::State& state) {
  PhysicsSystem& physics = Scene().GetWorld().GetOrAddSystem<PhysicsSystem>();
  RaycastHit hit;
  float z = -30.0f;
  for (auto _ : state) {
    z = z > 30.0f ? -30.0f : z + 0.37f;
    benchmark::DoNotOptimize(physics.SphereCast({-40, 1, z}, 0.3f, {1, 0, 0}, hit, 80.0f));
  }
}
BENCHMARK(BM_SphereCast);

// 64 weightless boxes drifting over 400 static ones, one fixed step per
// frame. Argument 1: the game turns every body a little each frame (a
// steered boat), so each sync hands every body its new pose. One scene per
// argument, built once, so instruction counts of two runs differ by frames only.
struct DriftScene {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<Transform*> bodies;
};

DriftScene& Drift(bool turned) {
  static DriftScene* scenes[2] = {nullptr, nullptr};
  DriftScene*& scene = scenes[turned ? 1 : 0];
  if (!scene) {
    scene = new DriftScene;
    World& world = *scene->world;
    world.MakeCurrent();
    for (int i = 0; i < 400; ++i) {
      GameObject* go = world.CreateGameObject("Static");
      go->GetTransform().SetPosition({static_cast<float>(i % 20) * 4.0f, -2.0f, static_cast<float>(i / 20) * 4.0f});
      go->AddComponent<BoxCollider>()->SetSize({2, 1, 2});
    }
    for (int i = 0; i < 64; ++i) {
      GameObject* go = world.CreateGameObject("Body");
      go->GetTransform().SetPosition({static_cast<float>(i % 8) * 9.0f, 2.0f, static_cast<float>(i / 8) * 9.0f});
      go->AddComponent<BoxCollider>()->SetSize({1, 1, 3});
      auto* body = go->AddComponent<Rigidbody>();
      body->SetUseGravity(false);
      body->SetDrag(0.0f);
      body->SetVelocity({0.01f * static_cast<float>(i % 5), 0, 0.01f});
      scene->bodies.push_back(&go->GetTransform());
    }
    for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  }
  scene->world->MakeCurrent();
  return *scene;
}

void BM_DynamicBodiesFrame(benchmark::State& state) {
  const bool turned = state.range(0) != 0;
  DriftScene& scene = Drift(turned);
  for (auto _ : state) {
    if (turned) {
      for (Transform* t : scene.bodies) t->SetRotation(Quaternion::Euler(0, 0.1f, 0) * t->GetRotation());
    }
    scene.world->Frame(0.02f);
  }
}
BENCHMARK(BM_DynamicBodiesFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
