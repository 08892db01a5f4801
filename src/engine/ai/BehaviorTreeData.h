#pragma once
// A behaviour tree as a data asset, so scene data can name it:
//   content/assets/<id>.json = {"type": "BehaviorTreeData",
//                               "fields": {"definition": <the tree JSON of docs/areas/ai.md>}}
// The definition is checked when the asset loads (a bad tree fails the load
// and the error names the file, the node or variable); every BehaviorTree
// component that names the asset shares the one parsed tree.

#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace engine {

class BehaviorTreeAsset;

class BehaviorTreeData final : public DataAsset {
 public:
  static void Describe(TypeBuilder<BehaviorTreeData>& type);
  BehaviorTreeData();
  ~BehaviorTreeData() override;

  // Parses and checks a tree with the global task registry; false with `error`
  // (naming `sourceName`) and the previous tree kept on failure.
  bool LoadDefinition(const Json& definition, const std::string& sourceName, std::string& error);
  // Null until a definition loaded.
  const std::shared_ptr<const BehaviorTreeAsset>& Tree() const { return tree_; }
  // The JSON the tree was parsed from (written back by the registry).
  const Json& Definition() const { return definition_; }

 private:
  std::shared_ptr<const BehaviorTreeAsset> tree_;
  Json definition_;
};

}  // namespace engine
