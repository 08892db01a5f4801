/*
 * Registers the tree's data asset and then the component that refers to it, each under its class
 * name.
 */
#include "engine/ai/AITypes.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/ai/BehaviorTreeData.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterAITypes(TypeRegistry& registry) {
  registry.Register<BehaviorTreeData>("BehaviorTreeData");

  registry.Register<BehaviorTree>("BehaviorTree");
}

}  // namespace engine
