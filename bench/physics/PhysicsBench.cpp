// Query costs against the peer scene (200 characters, 50 triggers) and the
// cost of one whole frame of it.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/physics/Collider.h"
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

}  // namespace

BENCHMARK_MAIN();
