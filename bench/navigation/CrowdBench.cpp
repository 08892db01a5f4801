// One navigation update of 100 agents on an island-sized mesh (300 m square,
// 120 obstacles, 64-cell tiles): path requests, crowd steering and Transform
// write-back, as the frame runs it.

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/RandomSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshInstance.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace engine;

namespace {

NavMeshSourceGeometry IslandGeometry() {
  NavMeshSourceGeometry g;
  g.AddBox({0, -0.5f, 0}, {300, 1, 300});
  RandomSource random(7);
  for (int i = 0; i < 120; ++i) {
    const Vector3 at(random.Range(-140.0f, 140.0f), 1.5f, random.Range(-140.0f, 140.0f));
    g.AddBox(at, {random.Range(1.0f, 8.0f), 3.0f, random.Range(1.0f, 8.0f)},
             Quaternion::Euler(0, random.Range(0.0f, 90.0f), 0), NavMeshArea::kNotWalkable);
  }
  return g;
}

NavMeshBuildSettings IslandSettings() {
  NavMeshBuildSettings s;
  s.cellSize = 0.3f;
  s.cellHeight = 0.2f;
  s.tileSize = 64;
  return s;
}

const std::shared_ptr<const NavMeshData>& IslandMesh() {
  static std::shared_ptr<const NavMeshData> mesh = [] {
    NavMeshDataResult r = NavMeshBuilder::Build(IslandGeometry(), IslandSettings(), "bench island");
    if (!r.Ok()) std::abort();
    return r.data;
  }();
  return mesh;
}

Vector3 RandomPoint(RandomSource& random, float half) {
  return {random.Range(-half, half), 0.0f, random.Range(-half, half)};
}

// spread: agents across the island with far goals; clustered: all within a
// square of half side `clusterHalf` heading for one point, so avoidance has
// neighbours to weigh.
// With `focusFar` the focus point (the player) stands 80 m off the group's
// start, so the group samples avoidance with the coarse pattern.
void RunCrowd(benchmark::State& state, int count, bool clustered, float clusterHalf, bool focusFar = false) {
  World world;
  world.MakeCurrent();
  auto* surface = world.CreateGameObject("Island")->AddComponent<NavMeshSurface>();
  surface->maxAgents = std::max(256, count);
  surface->SetData(IslandMesh());
  RandomSource random(11);
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject* go = world.CreateGameObject("Agent");
    go->GetTransform().SetPosition(clustered ? RandomPoint(random, clusterHalf) + Vector3(-60, 0, -60)
                                             : RandomPoint(random, 140.0f));
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->speed = 4.0f;
    agents.push_back(agent);
  }
  NavigationSystem& system = world.GetOrAddSystem<NavigationSystem>();
  if (focusFar) system.SetFocusPoint(Vector3(20, 0, -60), 30.0f);
  for (NavMeshAgent* agent : agents)
    agent->SetDestination(clustered ? Vector3(60, 0, 60) : RandomPoint(random, 140.0f));
  system.Step(1.0f / 60.0f);  // resolves the first requests outside the timing
  int onMesh = 0;
  for (NavMeshAgent* agent : agents) onMesh += agent->IsOnNavMesh() ? 1 : 0;
  // How far the crowd walked and how many goals it reached: a faster step
  // must still walk the same scene.
  double walked = 0.0;
  int arrivals = 0;
  std::vector<Vector3> last;
  for (NavMeshAgent* agent : agents) last.push_back(agent->NextPosition());
  int overlaps = 0;
  int frame = 0;
  for (auto _ : state) {
    system.Step(1.0f / 60.0f);
    if (++frame % 60 == 0) {
      // Once a second, outside the timing: pairs standing inside each other (radii 0.5).
      state.PauseTiming();
      for (size_t i = 0; i < agents.size(); ++i) {
        for (size_t j = i + 1; j < agents.size(); ++j) {
          const Vector3 d = agents[i]->NextPosition() - agents[j]->NextPosition();
          if (d.x * d.x + d.z * d.z < 0.8f * 0.8f) ++overlaps;
        }
      }
      state.ResumeTiming();
    }
    // Keep everyone walking: a new goal on arrival (a request then costs its path search).
    for (size_t i = 0; i < agents.size(); ++i) {
      NavMeshAgent* agent = agents[i];
      const Vector3 at = agent->NextPosition();
      walked += Vector3::Distance(at, last[i]);
      last[i] = at;
      const Vector3 to = agent->Destination() - at;
      if (Vector3(to.x, 0.0f, to.z).SqrMagnitude() < 4.0f) {
        agent->SetDestination(RandomPoint(random, 140.0f));
        ++arrivals;
      }
    }
  }
  state.counters["agents_on_mesh"] = onMesh;
  state.counters["metres_walked"] = walked;
  state.counters["arrivals"] = arrivals;
  state.counters["overlaps"] = overlaps;
  double toGoal = 0.0;
  for (NavMeshAgent* agent : agents) toGoal += Vector3::Distance(agent->NextPosition(), agent->Destination());
  state.counters["mean_m_to_goal"] = toGoal / static_cast<double>(agents.size());
  state.counters["per_agent"] = benchmark::Counter(
      static_cast<double>(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(focusFar ? "clustered, focus far" : clustered ? "clustered" : "spread");
}

// 0 spread, 1 clustered, 2 clustered far from the focus point.
void BM_NavigationUpdate100Agents(benchmark::State& state) {
  RunCrowd(state, 100, state.range(0) != 0, 10.0f, state.range(0) == 2);
}
// A fixed number of frames (20 s of play) so every run, and every build being
// compared, times the same stretch of the same walk: with a time-based count a
// faster build would simulate further and measure a different scene (the
// clustered group thins out as it walks).
BENCHMARK(BM_NavigationUpdate100Agents)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Growth with the agent count (per_agent should stay flat): {count, mode}
// with mode 0 spread, 1 clustered at the 100-agent density (the square grows
// with the count), 2 clustered in the fixed 20 m square (density grows too).
void BM_NavigationUpdateAgentCount(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));
  const float half = mode == 1 ? 10.0f * std::sqrt(static_cast<float>(count) / 100.0f) : 10.0f;
  RunCrowd(state, count, mode != 0, half);
}
BENCHMARK(BM_NavigationUpdateAgentCount)
    ->ArgsProduct({{50, 100, 200, 400}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);

void BM_PathQueryAcrossIsland(benchmark::State& state) {
  World world;
  world.MakeCurrent();
  auto* surface = world.CreateGameObject("Island")->AddComponent<NavMeshSurface>();
  surface->SetData(IslandMesh());
  RandomSource random(3);
  NavMeshPath path;
  for (auto _ : state) {
    surface->GetInstance()->CalculatePath(RandomPoint(random, 140.0f), RandomPoint(random, 140.0f), -1, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
}
BENCHMARK(BM_PathQueryAcrossIsland)->Unit(benchmark::kMicrosecond);

void BM_BuildIslandMesh(benchmark::State& state) {
  const NavMeshSourceGeometry geometry = IslandGeometry();
  for (auto _ : state) {
    NavMeshDataResult r = NavMeshBuilder::Build(geometry, IslandSettings(), "bench island");
    benchmark::DoNotOptimize(r.data.get());
  }
}
BENCHMARK(BM_BuildIslandMesh)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
