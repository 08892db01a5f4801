#pragma once
// Ticks every running behaviour tree once per frame at OnAfterUpdate, before
// the NavigationSystem (order -100 < 100), so that destinations a tree sets
// are turned into paths and steered in the same frame. Trees tick in the
// order they started; a tree started during the pass first ticks next frame.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class World;
class BehaviorTree;

class AISystem final : public WorldSystem {
 public:
  static constexpr int kOrder = -100;

  explicit AISystem(World& world);
  int Order() const override { return kOrder; }
  void OnAfterUpdate() override;

  static AISystem* Current();

  void Add(BehaviorTree& tree);
  void Remove(BehaviorTree& tree);
  size_t RunningCount() const;
  // One pass over the running trees (benchmarks, tools).
  void TickAll();

 private:
  std::vector<Ref<BehaviorTree>> trees_;
  bool ticking_ = false;
};

}  // namespace engine
