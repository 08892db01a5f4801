#include "engine/ai/BehaviorTreeData.h"

#include "engine/ai/BehaviorTreeAsset.h"

namespace engine {

BehaviorTreeData::BehaviorTreeData() = default;
BehaviorTreeData::~BehaviorTreeData() = default;

bool BehaviorTreeData::LoadDefinition(const Json& definition, const std::string& sourceName, std::string& error) {
  BehaviorTreeAssetResult result = BehaviorTreeAsset::LoadFromJson(definition.dump(), sourceName);
  if (!result.Ok()) {
    error = result.Error();
    return false;
  }
  tree_ = std::move(result).Value();
  definition_ = definition;
  return true;
}

}  // namespace engine
