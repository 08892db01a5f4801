// Cost of stepping animators: a crowd of looping states with clip events
// and a root curve, with and without root motion moving them, at one 60 fps
// frame per iteration.

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr const char* kController = R"({
  "parameters": [{"name": "Speed", "type": "float"}],
  "layers": [{"defaultState": "Walk", "states": [
    {"name": "Walk", "length": 1,
     "events": [{"time": 0.25, "function": "Foot"}, {"time": 0.75, "function": "Foot"}],
     "rootMotion": [{"time": 0}, {"time": 0.5, "position": [0.1, 0, 0.7], "rotation": [0, 5, 0]},
                    {"time": 1, "position": [0, 0, 1.4]}],
     "transitions": [{"to": "Run", "duration": 0.2, "conditions": [{"parameter": "Speed", "mode": "Greater", "threshold": 1}]}]},
    {"name": "Run", "length": 0.6,
     "events": [{"time": 0.3, "function": "Foot"}]}]}]})";

void BM_AnimatorStep(benchmark::State& state) {
  engine::World world;
  world.MakeCurrent();
  auto controller = engine::AnimatorController::LoadFromJson(kController, "bench").Value();
  std::vector<engine::Animator*> animators;
  int feet = 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto* animator = world.CreateGameObject("Walker")->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller.get());
    animator->applyRootMotion = state.range(1) != 0;
    animator->AddEventReceiver("Foot", [&feet](const engine::AnimationEvent&) { ++feet; });
    animators.push_back(animator);
  }
  for (auto _ : state) {
    for (engine::Animator* a : animators) a->Step(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(feet);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Animators, root motion applied (1) or not (0).
BENCHMARK(BM_AnimatorStep)->Args({200, 0})->Args({200, 1});

}  // namespace

BENCHMARK_MAIN();
