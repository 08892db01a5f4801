/*
 * Runs one instance of a tree asset through its life. EnableBehavior leads to StartTree, which
 * builds the tasks on first use and joins the AISystem; from then on Tick runs the root until it
 * finishes in Complete or is ended by Stop, and both tell the listeners. A paused tree keeps
 * status_ at Running with paused_ set and is only taken off the system's list, so code that tests
 * status_ alone also covers paused trees. The tasks are bound to this component's own copy of the
 * variables, never to the asset's.
 */
#include "engine/ai/BehaviorTree.h"

#include "engine/ai/AISystem.h"
#include "engine/ai/BehaviorTreeAsset.h"
#include "engine/ai/BehaviorTreeData.h"
#include "engine/ai/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {

// Defined here because the header only forward-declares Task, and unique_ptr needs the complete
// type to delete it.
BehaviorTree::BehaviorTree() = default;
BehaviorTree::~BehaviorTree() = default;

std::string BehaviorTree::Describe() const {
  return fmt::format("behaviour tree '{}' on '{}'",
                     !behaviorName.empty() ? behaviorName : (asset_ ? asset_->SourceName() : std::string("(none)")),
                     GetGameObject().GetName());
}

void BehaviorTree::OnEnable() {
  if (!asset_) {
    if (const BehaviorTreeData* data = tree.Get(); data && data->Tree()) SetAsset(data->Tree());
  }
  // A tree paused by an earlier disable resumes even when startWhenEnabled is false.
  if (paused_ || startWhenEnabled) EnableBehavior();
}

void BehaviorTree::OnDisable() { DisableBehavior(pauseWhenDisabled); }

// Leaves the system without aborting tasks or calling listeners; those belong to Stop.
void BehaviorTree::OnDestroy() {
  paused_ = false;
  if (AISystem* system = AISystem::Current()) system->Remove(*this);
}

void BehaviorTree::SetAsset(std::shared_ptr<const BehaviorTreeAsset> asset) {
  // This also catches a paused tree. It has to happen while the old tasks and variables still
  // exist, because Stop calls into them.
  if (status_ == TaskStatus::Running) Stop(TaskStatus::Inactive);
  asset_ = std::move(asset);
  // The tasks go before variables_ is replaced, since their fields were bound to the old
  // variables. EnsureInstance builds new ones at the next start.
  root_.reset();
  startedOnce_ = false;
  status_ = TaskStatus::Inactive;
  variables_ = asset_ ? asset_->CloneVariables() : std::vector<std::unique_ptr<SharedVariableBase>>{};
}

// Needs a non-null asset_, which EnableBehavior checks. Restarts reuse the same tasks, so OnAwake
// runs once per instance and not once per start.
bool BehaviorTree::EnsureInstance() {
  if (root_) return true;
  std::string error;
  root_ = asset_->Instantiate(*this, variables_, error);
  if (!root_) {
    Log::Error("{}: {}", Describe(), error);
    return false;
  }
  ForEachTask([](Task& t) { t.OnAwake(); });
  return true;
}

void BehaviorTree::EnableBehavior() {
  if (!asset_) {
    Log::Warning("BehaviorTree on '{}': no tree asset to run", GetGameObject().GetName());
    return;
  }
  if (!IsActiveAndEnabled()) return;  // starts with OnEnable when startWhenEnabled
  // Tested before the Running check, which a paused tree would also match. Resuming bypasses
  // StartTree, so tasks and variables continue exactly as they were left.
  if (paused_) {
    paused_ = false;
    World::Current().GetOrAddSystem<AISystem>().Add(*this);
    return;
  }
  if (status_ == TaskStatus::Running) return;
  StartTree();
}

void BehaviorTree::StartTree() {
  if (!EnsureInstance()) return;
  // The first start skips the reset, so values set between SetAsset and that start are kept.
  if (startedOnce_ && resetValuesOnRestart) ResetVariables();
  startedOnce_ = true;
  restartPending_ = false;
  status_ = TaskStatus::Running;
  World::Current().GetOrAddSystem<AISystem>().Add(*this);
}

void BehaviorTree::DisableBehavior(bool pause) {
  if (status_ != TaskStatus::Running) return;
  if (pause) {
    if (paused_) return;
    paused_ = true;
    if (AISystem* system = AISystem::Current()) system->Remove(*this);
    return;
  }
  // Stopping now would abort tasks whose Tick is still on the call stack.
  if (inTick_) {
    stopRequested_ = true;  // finished when the running tick returns
    return;
  }
  Stop(TaskStatus::Inactive);
}

void BehaviorTree::Stop(TaskStatus finalStatus) {
  if (root_) root_->Abort();
  ForEachTask([](Task& t) { t.OnBehaviorComplete(); });
  status_ = finalStatus;
  paused_ = false;
  restartPending_ = false;
  // The final status is set and the tree is off the list before Notify, so a listener may start it
  // again at once; removing it afterwards would drop the restarted tree.
  if (AISystem* system = AISystem::Current()) system->Remove(*this);
  Notify(finalStatus);
}

void BehaviorTree::Tick() {
  if (!IsRunning() || !root_) return;
  // The reset waits for this tick instead of happening at completion, so the final values can
  // still be read in between.
  if (restartPending_) {
    restartPending_ = false;
    if (resetValuesOnRestart) ResetVariables();
  }
  inTick_ = true;
  const TaskStatus result = root_->Tick();
  inTick_ = false;
  // A requested stop outweighs the result: if the root returned Success in this same tick, the
  // tree still ends Inactive and Complete is not called.
  if (stopRequested_) {
    stopRequested_ = false;
    Stop(TaskStatus::Inactive);
    return;
  }
  if (result == TaskStatus::Success || result == TaskStatus::Failure) Complete(result);
}

void BehaviorTree::Complete(TaskStatus result) {
  ForEachTask([](Task& t) { t.OnBehaviorComplete(); });
  // With a restart, status_ stays Running and the tree stays on the list, while listeners are
  // still told Success or Failure.
  if (restartWhenComplete) {
    restartPending_ = true;  // runs again from the root next tick
  } else {
    status_ = result;
    if (AISystem* system = AISystem::Current()) system->Remove(*this);
  }
  Notify(result);
}

void BehaviorTree::Notify(TaskStatus status) {
  // Changes made to listeners_ during this loop count from the next notification; a listener
  // removed by another one is still called this time.
  const auto listeners = listeners_;  // a listener may remove itself
  for (const auto& [id, listener] : listeners) listener(*this, status);
}

int BehaviorTree::AddCompletionListener(std::function<void(BehaviorTree&, TaskStatus)> listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void BehaviorTree::RemoveCompletionListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void BehaviorTree::ResetVariables() {
  if (!asset_) return;
  const auto& initial = asset_->Variables();
  // Pairs the variables by position, which works because CloneVariables keeps the asset's order.
  for (size_t i = 0; i < variables_.size() && i < initial.size(); ++i) variables_[i]->CopyValueFrom(*initial[i]);
}

SharedVariableBase* BehaviorTree::FindVariableOrWarn(std::string_view name) const {
  for (const auto& v : variables_) {
    if (v->Name() == name) return v.get();
  }
  Log::Warning("{}: no variable '{}'", Describe(), name);
  return nullptr;
}

SharedVariableBase* BehaviorTree::GetVariable(std::string_view name) const { return FindVariableOrWarn(name); }

void BehaviorTree::WarnType(const SharedVariableBase& variable, const std::string& asked) const {
  Log::Warning("{}: variable '{}' is {}, asked as {}", Describe(), variable.Name(), variable.Kind().Name(), asked);
}

std::string BehaviorTree::KindName(std::type_index type) {
  const VariableKind* kind = TaskRegistry::Global().FindKind(type);
  return kind ? kind->Name() : std::string("an unregistered type");
}

Task* BehaviorTree::FindTask(std::string_view nodeName) const {
  Task* found = nullptr;
  ForEachTask([&](Task& t) {
    // The walk does not end early, so the test on found is what keeps the first match.
    if (!found && t.NodeName() == nodeName) found = &t;
  });
  return found;
}

void BehaviorTree::ForEachTask(const std::function<void(Task&)>& visit) const {
  // Before the first start there are no tasks, so nothing is visited and FindTask gives null.
  if (root_) root_->ForEachInSubtree(visit);
}

void BehaviorTree::Describe(TypeBuilder<BehaviorTree>& type) {
  type.Field("tree", &BehaviorTree::tree)
      .Field("behaviorName", &BehaviorTree::behaviorName)
      .Field("startWhenEnabled", &BehaviorTree::startWhenEnabled)
      .Field("pauseWhenDisabled", &BehaviorTree::pauseWhenDisabled)
      .Field("restartWhenComplete", &BehaviorTree::restartWhenComplete)
      .Field("resetValuesOnRestart", &BehaviorTree::resetValuesOnRestart)
      .Operation("EnableBehavior", &BehaviorTree::EnableBehavior)
      .Operation("DisableBehavior", [](BehaviorTree& tree) { tree.DisableBehavior(false); })
      .Operation("PauseBehavior", [](BehaviorTree& tree) { tree.DisableBehavior(true); })
      // An asset set from code, and variable values set on the original, go with the clone;
      // the running state does not (the clone starts as its settings say).
      .Clone([](const BehaviorTree& from, BehaviorTree& to) {
        if (!from.asset_) return;
        to.SetAsset(from.asset_);
        // Has to follow SetAsset, which has just filled the target with the asset's initial
        // values. Both sides come from the same asset, so equal names mean equal kinds.
        for (const auto& source : from.variables_) {
          for (auto& target : to.variables_) {
            if (target->Name() == source->Name()) target->CopyValueFrom(*source);
          }
        }
      });
}

}  // namespace engine
