// Building a surface's mesh from a scene's colliders, as a scene with
// `buildOnLoad` does when it activates: a 120 m ground box with 80 boxes
// standing on it (obstacles, marked not walkable) and a height-field hill.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/RandomSource.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSceneSources.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace engine;

namespace {

// Fills the given world with the scene both benchmarks use. The returned surface belongs to an
// object of that world, so use the pointer only while the world lives.
NavMeshSurface* MakeScene(World& world) {
  auto* ground = world.CreateGameObject("Ground")->AddComponent<BoxCollider>();
  // A box 1 m high centred at y = -0.5 has its top at y = 0; the rocks, 3 m high and centred at y
  // = 1.5, stand exactly on it.
  ground->GetTransform().SetPosition({0, -0.5f, 0});
  ground->SetSize({120, 1, 120});
  // The fixed seed gives both benchmarks the same rocks.
  RandomSource random(5);
  for (int i = 0; i < 80; ++i) {
    GameObject* go = world.CreateGameObject("Rock");
    go->GetTransform().SetPositionAndRotation({random.Range(-55.0f, 55.0f), 1.5f, random.Range(-55.0f, 55.0f)},
                                              Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0));
    go->AddComponent<BoxCollider>()->SetSize({random.Range(1.0f, 6.0f), 3.0f, random.Range(1.0f, 6.0f)});
    auto* modifier = go->AddComponent<NavMeshModifier>();
    modifier->overrideArea = true;
    modifier->area = NavMeshArea::kNotWalkable;
  }
  auto field = std::make_shared<HeightField>();
  field->samplesX = field->samplesZ = 33;
  field->size = {30, 4, 30};
  // Rows follow z and samples follow x, so sample (x, z) sits at index z * 33 + x, and 33 * 33 =
  // 1089 heights match samplesX and samplesZ. Sine times cosine stays within -1 and 1, which keeps
  // the heights between 0 and 1.
  for (int z = 0; z < 33; ++z) {
    for (int x = 0; x < 33; ++x) {
      field->heights.push_back(0.5f +
                               0.5f * std::sin(static_cast<float>(x) * 0.2f) * std::cos(static_cast<float>(z) * 0.2f));
    }
  }
  GameObject* hill = world.CreateGameObject("Hill");
  hill->GetTransform().SetPosition({20, -2, 20});
  hill->AddComponent<TerrainCollider>()->SetHeightField(field);

  auto* surface = world.CreateGameObject("NavMesh")->AddComponent<NavMeshSurface>();
  surface->collectObjects = NavMeshCollectObjects::All;
  surface->buildSettings.cellSize = 0.3f;
  surface->buildSettings.cellHeight = 0.2f;
  surface->buildSettings.tileSize = 64;
  return surface;
}

void BM_CollectSceneColliders(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  NavMeshSurface* surface = MakeScene(world);
  for (auto _ : state) {
    // A new geometry per iteration starts empty, so triangles don't pile up, and its allocations
    // count in the measured time.
    NavMeshSourceGeometry geometry;
    NavMeshSceneSources::Collect(*surface, geometry);
    benchmark::DoNotOptimize(geometry.TriangleCount());
  }
}
BENCHMARK(BM_CollectSceneColliders)->Unit(benchmark::kMicrosecond);

void BM_BuildNavMeshFromSceneColliders(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  NavMeshSurface* surface = MakeScene(world);
  for (auto _ : state) {
    // Drops the previous iteration's mesh, so each build starts without one.
    surface->SetData(nullptr);
    if (!surface->BuildNavMesh()) state.SkipWithError("build failed");
  }
}
// The count is fixed at three builds instead of being raised by the library until the timing
// settles.
BENCHMARK(BM_BuildNavMeshFromSceneColliders)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
