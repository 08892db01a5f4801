#pragma once
// A behaviour tree as data: its variables with their initial values and its
// nodes. Loaded once, shared by every tree component that runs it; each
// component makes its own task objects from it (Instantiate). The JSON format
// is in docs/areas/ai.md.

#include "engine/ai/SharedVariable.h"
#include "engine/ai/VariableKind.h"
#include "engine/core/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BehaviorTree;
class BehaviorTreeAsset;
class Task;
class TaskRegistry;

// The asset, or an error naming the source and the node or variable at fault.
using BehaviorTreeAssetResult = Result<std::shared_ptr<const BehaviorTreeAsset>>;

class BehaviorTreeAsset {
 public:
  ~BehaviorTreeAsset();

  // Every task type, field, variable and binding is checked here, so a tree
  // that loads always instantiates. Text nested deeper than kMaxJsonDepth is
  // refused before parsing, which also bounds the recursive walks of the
  // nodes here, in Instantiate and in the running tree.
  static BehaviorTreeAssetResult LoadFromJson(std::string_view text, std::string_view sourceName);
  static BehaviorTreeAssetResult LoadFromJson(std::string_view text, std::string_view sourceName,
                                              const TaskRegistry& registry, VariableDecodeContext context = {});
  static BehaviorTreeAssetResult LoadFromFile(const std::string& path);

  const std::string& SourceName() const { return sourceName_; }
  // The variables with their initial values.
  const std::vector<std::unique_ptr<SharedVariableBase>>& Variables() const { return variables_; }
  const SharedVariableBase* FindVariable(std::string_view name) const;
  size_t NodeCount() const { return nodes_.size(); }

  // Copies of the variables at their initial values.
  std::vector<std::unique_ptr<SharedVariableBase>> CloneVariables() const;
  // The task objects for one tree, their shared fields bound to `variables`
  // (made by CloneVariables); null with `error` set on failure.
  std::unique_ptr<Task> Instantiate(BehaviorTree& owner,
                                    const std::vector<std::unique_ptr<SharedVariableBase>>& variables,
                                    std::string& error) const;

 private:
  struct Node;
  BehaviorTreeAsset() = default;
  static BehaviorTreeAssetResult Build(const nlohmann::json& doc, std::string_view sourceName,
                                       const TaskRegistry& registry, VariableDecodeContext context);
  std::unique_ptr<Task> MakeTask(size_t nodeIndex, BehaviorTree* owner,
                                 const std::vector<std::unique_ptr<SharedVariableBase>>& variables,
                                 std::string& error) const;

  std::string sourceName_;
  const TaskRegistry* registry_ = nullptr;
  VariableDecodeContext context_;
  std::vector<std::unique_ptr<SharedVariableBase>> variables_;
  std::vector<std::unique_ptr<Node>> nodes_;  // pre-order; 0 is the root
};

}  // namespace engine
