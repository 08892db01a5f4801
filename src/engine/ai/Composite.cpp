/*
 * Runs children in order and reacts when a finished conditional changes its result. OnStart fixes
 * the order of the run, and each update walks it from position_, which indexes order_ and not
 * children_. If the child there is still running, ReevaluateAborts goes first: it may end the
 * composite, move position_ back or leave it alone, and RunFromPosition then ticks on from there.
 * Serial numbers tell results of the current run from older ones.
 */
#include "engine/ai/Composite.h"

#include "engine/ai/BehaviorTree.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

bool Has(AbortType type, AbortType part) { return type == part || type == AbortType::Both; }

}  // namespace

const char* ToString(AbortType type) {
  switch (type) {
    case AbortType::None:
      return "None";
    case AbortType::Self:
      return "Self";
    case AbortType::LowerPriority:
      return "LowerPriority";
    case AbortType::Both:
      return "Both";
  }
  return "?";
}

void Composite::AddChild(std::unique_ptr<Task> child) {
  ChildInfo info;
  info.composite = dynamic_cast<Composite*>(child.get());
  info.conditional = child->IsConditional();
  if (info.composite) ++compositeChildren_;
  if (info.conditional) ++conditionalChildren_;
  childInfo_.push_back(info);
  children_.push_back(std::move(child));
}

void Composite::ForEachChild(const std::function<void(Task&)>& visit) {
  for (auto& child : children_) visit(*child);
}

void Composite::Abort() {
  for (auto& child : children_) child->Abort();
  Task::Abort();
}

void Composite::OnStart() {
  order_.resize(children_.size());
  std::iota(order_.begin(), order_.end(), size_t{0});
  ChooseOrder(order_);
  position_ = 0;
}

TaskStatus Composite::OnUpdate() {
  if (position_ < order_.size() && Child(order_[position_]).Status() == TaskStatus::Running) {
    if (std::optional<TaskStatus> finished = ReevaluateAborts()) return *finished;
  }
  return RunFromPosition();
}

TaskStatus Composite::RunFromPosition() {
  // position_ stays on a running child, so the next update resumes there. With no children the
  // loop is skipped and the exhausted result is returned at once.
  while (position_ < order_.size()) {
    const TaskStatus result = Child(order_[position_]).Tick();
    if (result == TaskStatus::Running) return TaskStatus::Running;
    if (StopsOn(result)) return result;
    ++position_;
  }
  return ResultWhenExhausted();
}

std::optional<TaskStatus> Composite::ReevaluateAborts() {
  const size_t running = position_;
  if (conditionalChildren_ > 0 && Has(abortType, AbortType::Self)) {
    for (size_t p = 0; p < running; ++p) {
      if (!childInfo_[order_[p]].conditional) continue;
      Task& c = Child(order_[p]);
      // An end serial below this run's start serial means the result is left over from an earlier
      // run, so there is nothing valid to compare with.
      if (c.Status() == TaskStatus::Running || c.EndSerial() < StartSerial()) continue;
      const TaskStatus before = c.Status();
      const TaskStatus now = c.Tick();
      if (now == before) continue;
      // `running` still holds the old position, so the interrupted child is found whatever happens
      // to position_ next.
      Child(order_[running]).Abort();
      position_ = p;
      if (now == TaskStatus::Running) return TaskStatus::Running;
      if (StopsOn(now)) return now;
      // If child 2 was running and conditional 0 changed without stopping the composite, position_
      // becomes 1 and child 1 is ticked in this same update.
      position_ = p + 1;
      return std::nullopt;
    }
  }
  if (compositeChildren_ == 0) return std::nullopt;
  for (size_t p = 0; p < running; ++p) {
    Composite* sibling = childInfo_[order_[p]].composite;
    if (!sibling || sibling->conditionalChildren_ == 0 || !Has(sibling->abortType, AbortType::LowerPriority) ||
        sibling->Status() == TaskStatus::Running) {
      continue;
    }
    // The sibling's order_ is that of its last run; it is empty if the sibling never started, so
    // nothing is re-run.
    for (size_t q = 0; q < sibling->order_.size(); ++q) {
      const size_t childIndex = sibling->order_[q];
      if (!sibling->childInfo_[childIndex].conditional) continue;
      Task& c = sibling->Child(childIndex);
      if (c.Status() == TaskStatus::Running || c.EndSerial() < sibling->StartSerial()) continue;
      const TaskStatus before = c.Status();
      const TaskStatus now = c.Tick();
      if (now == before) continue;
      Child(order_[running]).Abort();
      position_ = p;
      // The start serial is read after the tick, so it is that of the conditional's fresh run.
      std::optional<TaskStatus> siblingResult = sibling->RestartAt(childIndex, now, c.StartSerial());
      if (!siblingResult) return std::nullopt;  // the sibling runs on from here
      if (StopsOn(*siblingResult)) return *siblingResult;
      position_ = p + 1;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Starts a new run outside the usual tick, which is why status and serials are set by hand here.
std::optional<TaskStatus> Composite::RestartAt(size_t childIndex, TaskStatus result, uint64_t startSerial) {
  Task::status_ = TaskStatus::Running;
  OnStart();
  // The conditional that fired counts as part of this new run.
  Task::startSerial_ = startSerial;
  // OnStart may have chosen a new order, so the conditional is looked up again: child 2 in order
  // {2, 0, 1} gives position 0.
  position_ = static_cast<size_t>(std::find(order_.begin(), order_.end(), childIndex) - order_.begin());
  if (result == TaskStatus::Running) return std::nullopt;
  if (StopsOn(result)) {
    Task::status_ = result;
    Task::endSerial_ = Owner().NextSerial();
    OnEnd();
    return result;
  }
  ++position_;
  return std::nullopt;
}

}  // namespace engine
