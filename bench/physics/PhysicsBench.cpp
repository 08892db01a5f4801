// Query costs against the peer scene (200 characters, 50 triggers) and the
// cost of one whole frame of it; one frame of drifting dynamic bodies, left
// alone or turned by the game every frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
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

// N static boxes, M movers (a sphere on a root and a box on a child of it, as
// a character carries its weapon) and K queries a frame, interleaved the way
// characters do it: each mover moves, then asks about the ground around it
// (K / M checks and rays). The sync before each query costs what moved since
// the one before, not the N colliders standing still. Arguments: N, M, K.
struct CrowdScene {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<Transform*> movers;
};

CrowdScene& Crowd(int statics, int movers) {
  static std::vector<std::pair<std::pair<int, int>, CrowdScene*>> scenes;
  for (auto& [key, scene] : scenes) {
    if (key == std::make_pair(statics, movers)) {
      scene->world->MakeCurrent();
      return *scene;
    }
  }
  auto* scene = new CrowdScene;
  scenes.push_back({{statics, movers}, scene});
  World& world = *scene->world;
  world.MakeCurrent();
  const int side = static_cast<int>(std::sqrt(static_cast<float>(statics))) + 1;
  for (int i = 0; i < statics; ++i) {
    GameObject* go = world.CreateGameObject("Static");
    go->GetTransform().SetPosition({static_cast<float>(i % side) * 3.0f, -0.5f, static_cast<float>(i / side) * 3.0f});
    go->AddComponent<BoxCollider>()->SetSize({2.5f, 1, 2.5f});
  }
  for (int i = 0; i < movers; ++i) {
    GameObject* go = world.CreateGameObject("Mover");
    go->GetTransform().SetPosition({static_cast<float>(i % 10) * 5.0f, 1.0f, static_cast<float>(i / 10) * 5.0f});
    go->AddComponent<SphereCollider>()->SetRadius(0.5f);
    GameObject* weapon = world.CreateGameObject("Weapon");
    weapon->GetTransform().SetParent(&go->GetTransform(), false);
    weapon->GetTransform().SetLocalPosition({0.6f, 0, 0});
    auto* blade = weapon->AddComponent<BoxCollider>();
    blade->SetSize({0.1f, 0.1f, 1});
    blade->SetTrigger(true);
    scene->movers.push_back(&go->GetTransform());
  }
  for (int i = 0; i < 10; ++i) world.Frame(0.02f);
  return *scene;
}

void BM_QueriesAmongMovers(benchmark::State& state) {
  const int statics = static_cast<int>(state.range(0));
  const int movers = static_cast<int>(state.range(1));
  const int perMover = std::max(1, static_cast<int>(state.range(2)) / movers);
  CrowdScene& scene = Crowd(statics, movers);
  PhysicsSystem& physics = scene.world->GetOrAddSystem<PhysicsSystem>();
  const LayerMask ground = LayerMask::Everything();
  float phase = 0.0f;
  RaycastHit hit;
  for (auto _ : state) {
    phase = phase > 6.0f ? 0.0f : phase + 0.01f;
    for (Transform* t : scene.movers) {
      const Vector3 at = t->GetPosition();
      t->SetPositionAndRotation({at.x + 0.01f * std::sin(phase), at.y, at.z + 0.01f * std::cos(phase)},
                                Quaternion::Euler(0, phase * 60.0f, 0));
      for (int q = 0; q < perMover; ++q) {
        if (q % 2 == 0) {
          benchmark::DoNotOptimize(physics.CheckSphere(at - Vector3{0, 0.6f, 0}, 0.3f, ground));
        } else {
          benchmark::DoNotOptimize(physics.Raycast(at, {0, -1, 0}, hit, 2.0f, ground));
        }
      }
    }
    scene.world->Frame(0.02f);
  }
  state.counters["queries"] = static_cast<double>(perMover * movers);
}
BENCHMARK(BM_QueriesAmongMovers)->Args({200, 100, 200})->Args({2000, 100, 200})->Args({8000, 100, 400});

}  // namespace

BENCHMARK_MAIN();
