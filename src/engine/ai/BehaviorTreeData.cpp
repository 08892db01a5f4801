/*
 * Turns the JSON of a definition into a checked tree and gives the same JSON back when the asset
 * is written. The field reader goes through LoadDefinition, so a tree that does not parse fails
 * the field with its message.
 */
#include "engine/ai/BehaviorTreeData.h"

#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

BehaviorTreeData::BehaviorTreeData() = default;
BehaviorTreeData::~BehaviorTreeData() = default;

bool BehaviorTreeData::LoadDefinition(const Json& definition, const std::string& sourceName, std::string& error) {
  BehaviorTreeAssetResult result = BehaviorTreeAsset::LoadFromJson(definition.dump(), sourceName);
  if (!result.Ok()) {
    error = result.Error();
    return false;
  }
  // Both members change only after a successful parse, so the tree and its JSON stay a matching
  // pair.
  tree_ = std::move(result).Value();
  definition_ = definition;
  return true;
}

void BehaviorTreeData::Describe(TypeBuilder<BehaviorTreeData>& type) {
  type.FieldWith(
      "definition",
      [](BehaviorTreeData& data, const Json& value, LoadContext& ctx) {
        std::string error;
        if (data.LoadDefinition(value, ctx.File(), error)) return true;
        ctx.Error(error);
        return false;
      },
      [](const BehaviorTreeData& data, Json& out, WriteContext&) { out = data.Definition(); });
}

}  // namespace engine
