#pragma once
// Runs the routines of one world. Each started routine is an entry with its
// host component (by handle), the stack of nested routines it is in, and the
// wait its innermost routine is suspended on.

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
struct TimeState;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time_(time) {}
  ~RoutineScheduler();

  // `delayedCall` marks a routine made by Component::CallAfter.
  CoroutineHandle Start(Component& host, Routine routine, bool delayedCall = false);
  void Stop(CoroutineHandle handle);
  void StopAllOf(const Component& host);
  // The delayed calls of `host` only; its other routines run on.
  void StopDelayedCallsOf(const Component& host);
  bool HasDelayedCallsOf(const Component& host) const;
  bool IsDelayedCallOf(CoroutineHandle handle, const Component& host) const;
  // Stops every routine hosted by a component of `object`.
  void StopAllOnObject(const GameObject& object);
  bool IsRunning(uint64_t id) const;
  size_t Count() const { return entries_.size(); }

  // Frame places (see World.h).
  void RunFixedStep();
  void RunAfterUpdate();
  void RunEndOfFrame();

  // The scheduler of the current world, for awaiters and handles.
  static RoutineScheduler* Current();

 private:
  struct Entry {
    uint64_t id = 0;
    Ref<Component> host;
    Routine::Handle root;
    uint64_t wakeFrame = 0;  // earliest frame a frame-based wait may end
    bool stopped = false;
    bool running = false;
    bool delayedCall = false;
  };

  static Routine::Handle Leaf(Routine::Handle root);
  // Resumes the entry until its innermost routine waits on something not yet due.
  void Advance(Entry& entry);
  bool IsDue(const Entry& entry, WaitKind phase) const;
  void RunPhase(WaitKind phase);
  void Destroy(Entry& entry);
  void Sweep();

  const TimeState& time_;
  uint64_t nextId_ = 1;
  std::vector<Entry*> order_;  // start order; resumed in this order
  std::unordered_map<uint64_t, Entry*> entries_;
  bool sweepNeeded_ = false;
  int iterating_ = 0;  // phases running; entries are only freed outside them
};

}  // namespace engine
