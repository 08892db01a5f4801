#include "engine/ai/AITypes.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeData.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterAITypes(TypeRegistry& registry) {
  registry.RegisterAsset<BehaviorTreeData>("BehaviorTreeData")
      .FieldWith(
          "definition",
          [](BehaviorTreeData& data, const Json& value, LoadContext& ctx) {
            std::string error;
            if (data.LoadDefinition(value, ctx.File(), error)) return true;
            ctx.Error(error);
            return false;
          },
          [](const BehaviorTreeData& data, Json& out, WriteContext&) { out = data.Definition(); });

  registry.RegisterComponent<BehaviorTree>("BehaviorTree")
      .Field("tree", &BehaviorTree::tree)
      .Field("behaviorName", &BehaviorTree::behaviorName)
      .Field("startWhenEnabled", &BehaviorTree::startWhenEnabled)
      .Field("pauseWhenDisabled", &BehaviorTree::pauseWhenDisabled)
      .Field("restartWhenComplete", &BehaviorTree::restartWhenComplete)
      .Field("resetValuesOnRestart", &BehaviorTree::resetValuesOnRestart)
      .Operation("EnableBehavior", &BehaviorTree::EnableBehavior)
      .Operation("DisableBehavior", [](BehaviorTree& tree) { tree.DisableBehavior(false); })
      .Operation("PauseBehavior", [](BehaviorTree& tree) { tree.DisableBehavior(true); });
}

}  // namespace engine
