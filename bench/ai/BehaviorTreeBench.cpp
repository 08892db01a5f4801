// One tick of 100 behaviour trees of ten nodes each, shaped like an enemy's
// chase-or-patrol tree: a watched condition with a lower-priority abort, a
// sequence of actions that ends in a failed check, and a running patrol.

#include "engine/ai/AISystem.h"
#include "engine/ai/Action.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Measures what AISystem::TickAll costs for 100 trees that run the same loaded asset. The
// benchmark registers two small leaf tasks under the type names that the JSON uses, loads the tree
// once, and gives each game object a BehaviorTree component with that asset. One untimed tick
// comes first, then each iteration ticks the whole set. The See variable drives the changes: the
// loop flips it on some trees, and the tick that follows has to deal with the new value.
class BenchCondition : public Conditional {
 public:
  SharedBool value{false};
  TaskStatus OnUpdate() override { return value.Value() ? TaskStatus::Success : TaskStatus::Failure; }
};

class BenchAction : public Action {
 public:
  SharedFloat amount{1.0f};
  bool keepRunning = false;
  float total = 0.0f;
  TaskStatus OnUpdate() override {
    total += amount.Value();
    return keepRunning ? TaskStatus::Running : TaskStatus::Success;
  }
};

// With See false, the first sequence fails at its condition. The second runs both actions and then
// fails, because the Inverter turns its true condition into a failure, so the selector reaches the
// last action, which stays Running. With See true, the first sequence holds at its own running
// action.
const char* kTree = R"({
  "variables": [{"name": "See", "type": "Bool", "value": false}, {"name": "Step", "type": "Float", "value": 0.5}],
  "root": {"type": "Selector", "children": [
    {"type": "Sequence", "abort": "LowerPriority", "children": [
      {"type": "BenchCondition", "fields": {"value": {"variable": "See"}}},
      {"type": "BenchAction", "fields": {"keepRunning": true}}]},
    {"type": "Sequence", "children": [
      {"type": "BenchAction", "fields": {"amount": {"variable": "Step"}}},
      {"type": "BenchAction"},
      {"type": "Inverter", "child": {"type": "BenchCondition", "fields": {"value": true}}}]},
    {"type": "BenchAction", "fields": {"keepRunning": true}}]}
})";

void BM_Tick100Trees(benchmark::State& state) {
  TaskRegistry& registry = TaskRegistry::Global();
  // The library may call this function several times while it settles on an iteration count; the
  // static makes registration happen once per process.
  static bool registered = [&] {
    registry.Register<BenchCondition>("BenchCondition").Field("value", &BenchCondition::value);
    registry.Register<BenchAction>("BenchAction")
        .Field("amount", &BenchAction::amount)
        .Field("keepRunning", &BenchAction::keepRunning);
    return true;
  }();
  (void)registered;
  BehaviorTreeAssetResult loaded = BehaviorTreeAsset::LoadFromJson(kTree, "bench tree");
  if (!loaded.Ok()) {
    state.SkipWithError(loaded.Error().c_str());
    return;
  }
  World world;
  world.MakeCurrent();
  std::vector<BehaviorTree*> trees;
  for (int i = 0; i < 100; ++i) {
    GameObject* go = world.CreateGameObject("Enemy");
    auto* tree = go->AddComponent<BehaviorTree>();
    tree->SetAsset(*loaded);
    tree->EnableBehavior();
    trees.push_back(tree);
  }
  AISystem& system = world.GetOrAddSystem<AISystem>();
  system.TickAll();
  int frame = 0;
  for (auto _ : state) {
    // Every 30 frames a tenth of the enemies flip between seeing and not.
    if (++frame % 30 == 0) {
      // Frame 30 starts at 1 and flips trees 1, 11 and so on up to 91; frame 300 starts at 0. A
      // given tree therefore flips once in 300 frames.
      for (size_t i = static_cast<size_t>(frame / 30) % 10; i < trees.size(); i += 10) {
        SharedVariable<bool>* see = trees[i]->GetVariable<bool>("See");
        see->value = !see->value;
      }
    }
    system.TickAll();
  }
  state.counters["running_trees"] = static_cast<double>(system.RunningCount());
  state.counters["nodes_per_tree"] = static_cast<double>((*loaded)->NodeCount());
}
BENCHMARK(BM_Tick100Trees)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
