#pragma once
// A node of a behaviour tree. Game actions and conditions derive from Action
// or Conditional and override the hooks they need:
//   OnAwake            once, when the tree's tasks are first made
//   OnStart            at the start of each run of the task
//   OnUpdate           once per tick while running; Success, Failure or Running
//                      (the default succeeds at once)
//   OnEnd              when a run ends: finished, or aborted by the tree
//   OnBehaviorComplete when the whole tree completes or is stopped
//   OnReset            puts designer fields back to their reset values (used
//                      when the tree data asks a node for "defaults": "reset")
// Tasks belong to one tree instance and may keep raw pointers into it; other
// objects are kept through Ref handles.

#include "engine/ai/TaskStatus.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class BehaviorTree;
class GameObject;
class Transform;

class Task {
 public:
  Task() = default;
  virtual ~Task() = default;
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;

  virtual void OnAwake() {}
  virtual void OnStart() {}
  virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
  virtual void OnEnd() {}
  virtual void OnBehaviorComplete() {}
  virtual void OnReset() {}

  // The tree component running this task, its object and Transform.
  BehaviorTree& Owner() const { return *owner_; }
  GameObject& GetGameObject() const;
  Transform& GetTransform() const;

  // Running during a run; afterwards the result of the last run.
  TaskStatus Status() const { return status_; }
  const std::string& TypeName() const { return typeName_; }
  const std::string& NodeName() const { return nodeName_; }
  int NodeIndex() const { return nodeIndex_; }  // pre-order index in the tree data
  // "node 'Name' (#3, type Wander)" for messages.
  std::string Describe() const;

  // Runs one tick: OnStart when not running, OnUpdate, OnEnd when done.
  TaskStatus Tick();
  // Ends a running task (children first) with OnEnd; its status becomes Inactive.
  virtual void Abort();

  virtual bool IsConditional() const { return false; }
  virtual void ForEachChild(const std::function<void(Task&)>& /*visit*/) {}
  // This task and every task below it, parents first.
  void ForEachInSubtree(const std::function<void(Task&)>& visit);

  // Tick serials of the last start and end, for abort bookkeeping.
  uint64_t StartSerial() const { return startSerial_; }
  uint64_t EndSerial() const { return endSerial_; }

 private:
  friend class BehaviorTreeAsset;
  friend class Composite;
  BehaviorTree* owner_ = nullptr;
  std::string typeName_;
  std::string nodeName_;
  int nodeIndex_ = -1;
  TaskStatus status_ = TaskStatus::Inactive;
  uint64_t startSerial_ = 0;
  uint64_t endSerial_ = 0;
};

}  // namespace engine
