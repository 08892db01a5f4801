#pragma once
// Runs one behaviour tree asset on its object. Ticked once per frame by the
// AISystem while running. Settings (designer fields):
//   startWhenEnabled      start (or resume) whenever the component is enabled
//                         on an active object
//   pauseWhenDisabled     on disable keep the tree's state and resume it on
//                         enable; otherwise disabling stops the tree
//   restartWhenComplete   run again from the root on the tick after completion
//   resetValuesOnRestart  every start after the first puts the variables back
//                         to the asset's initial values
// Stopping aborts the running tasks (OnEnd) and calls OnBehaviorComplete on
// every task; so does completion.

#include "engine/ai/SharedVariable.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/ai/TaskStatus.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class BehaviorTreeAsset;
class BehaviorTreeData;  // held by handle only; its JSON stays out of this header
class Task;

class BehaviorTree final : public Component {
 public:
  static void Describe(TypeBuilder<BehaviorTree>& type);
  BehaviorTree();
  ~BehaviorTree() override;

  // Designer fields. `tree` (a data asset) gives the asset when none was set
  // from code; it is taken at the first enable.
  Ref<BehaviorTreeData> tree;
  std::string behaviorName;
  bool startWhenEnabled = true;
  bool pauseWhenDisabled = false;
  bool restartWhenComplete = false;
  bool resetValuesOnRestart = false;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Stops a running tree, then takes the asset's variables fresh.
  void SetAsset(std::shared_ptr<const BehaviorTreeAsset> asset);
  const std::shared_ptr<const BehaviorTreeAsset>& GetAsset() const { return asset_; }

  // Starts the tree, or resumes it when paused. Warns and does nothing without an asset.
  void EnableBehavior();
  // Stops the tree, or with `pause` keeps its state for EnableBehavior.
  void DisableBehavior(bool pause = false);
  bool IsRunning() const { return status_ == TaskStatus::Running && !paused_; }
  bool IsPaused() const { return paused_; }
  // Running while running or paused; Success or Failure after completing;
  // Inactive before the first start and after a stop.
  TaskStatus ExecutionStatus() const { return status_; }

  // Variables by name. A missing name or a wrong type logs a warning naming
  // the object, tree and variable, and gives null / false.
  SharedVariableBase* GetVariable(std::string_view name) const;
  template <class T>
  SharedVariable<T>* GetVariable(std::string_view name) const {
    SharedVariableBase* variable = FindVariableOrWarn(name);
    if (!variable) return nullptr;
    auto* typed = dynamic_cast<SharedVariable<T>*>(variable);
    if (!typed) WarnType(*variable, KindName(typeid(T)));
    return typed;
  }
  template <class T>
  bool SetVariableValue(std::string_view name, T value) {
    SharedVariable<T>* variable = GetVariable<T>(name);
    if (!variable) return false;
    variable->value = std::move(value);
    return true;
  }
  // Puts every variable back to the asset's initial value.
  void ResetVariables();

  // Called with the tree and its status when the tree completes (Success or
  // Failure) or is stopped (Inactive). Returns an id for RemoveCompletionListener.
  int AddCompletionListener(std::function<void(BehaviorTree&, TaskStatus)> listener);
  void RemoveCompletionListener(int id);

  // One tick of the tree; the AISystem calls it.
  void Tick();

  Task* Root() const { return root_.get(); }
  // The first task (pre-order) of the given node name, or null.
  Task* FindTask(std::string_view nodeName) const;
  template <class T>
  T* FindTask() const {
    T* found = nullptr;
    ForEachTask([&](Task& t) {
      if (!found) found = dynamic_cast<T*>(&t);
    });
    return found;
  }
  void ForEachTask(const std::function<void(Task&)>& visit) const;

  // Serial numbers for task bookkeeping (aborts).
  uint64_t NextSerial() { return ++serial_; }

 private:
  SharedVariableBase* FindVariableOrWarn(std::string_view name) const;
  void WarnType(const SharedVariableBase& variable, const std::string& asked) const;
  static std::string KindName(std::type_index type);
  bool EnsureInstance();
  void StartTree();
  void Stop(TaskStatus finalStatus);
  void Complete(TaskStatus result);
  void Notify(TaskStatus status);
  std::string Describe() const;

  std::shared_ptr<const BehaviorTreeAsset> asset_;
  std::vector<std::unique_ptr<SharedVariableBase>> variables_;
  std::unique_ptr<Task> root_;
  TaskStatus status_ = TaskStatus::Inactive;
  bool paused_ = false;
  bool startedOnce_ = false;
  bool restartPending_ = false;
  bool inTick_ = false;
  bool stopRequested_ = false;
  uint64_t serial_ = 0;
  int nextListenerId_ = 1;
  std::vector<std::pair<int, std::function<void(BehaviorTree&, TaskStatus)>>> listeners_;
};

}  // namespace engine
