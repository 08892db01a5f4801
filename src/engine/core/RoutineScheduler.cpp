/*
 * Drives suspended routines through the phases of a frame. Start runs a routine up to its first
 * wait and records it in order_, for the resume order, and in entries_, for lookup by id. RunPhase
 * then asks IsDue about the innermost routine of an entry and has Advance resume it when due.
 * Ending takes two steps: Destroy frees the coroutine frames and forgets the id, and Sweep later
 * frees the entry. A running entry is only marked stopped, and the code that set the running flag
 * destroys it afterwards.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {
namespace {
// Clocks add float frame lengths (0.02f is a hair under 0.02), so fifty frames
// fall short of a second by a few billionths; without the tolerance a one-second
// wait would take 51 frames and a repeating timer would drift 2% slow.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (Entry* entry : order_) {
    if (!entry) continue;
    Destroy(*entry);
    delete entry;
  }
}

RoutineScheduler* RoutineScheduler::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetScheduler() : nullptr;
}

Routine::Handle RoutineScheduler::Leaf(Routine::Handle root) {
  Routine::Handle h = root;
  while (h && h.promise().child) h = h.promise().child;
  return h;
}

CoroutineHandle RoutineScheduler::Start(Component& host, Routine routine, bool delayedCall) {
  if (!routine.IsValid()) return {};
  auto* entry = new Entry();
  entry->id = nextId_++;
  entry->host = &host;
  entry->delayedCall = delayedCall;
  entry->root = routine.Release();
  order_.push_back(entry);
  entries_[entry->id] = entry;
  Advance(*entry);
  // The routine may have ended already, and its handle then reads as not running. The entry is
  // still readable, since Advance leaves the freeing to Sweep.
  CoroutineHandle handle(entry->id);
  return handle;
}

void RoutineScheduler::Advance(Entry& entry) {
  entry.running = true;
  while (!entry.stopped) {
    Routine::Handle leaf = Leaf(entry.root);
    // After this the innermost routine can be another one: a co_await on a Routine links a child
    // with wait None, and the next turn of the loop runs its first segment.
    leaf.resume();
    if (entry.stopped) break;
    Routine::Handle now = Leaf(entry.root);
    auto& promise = now.promise();
    if (promise.finished) {
      if (now == entry.root) {
        entry.stopped = true;
        break;
      }
      // A nested routine ended: hand control back to its parent at once.
      Routine::Handle parent = promise.parent;
      // With the link cleared the parent is the leaf again, and the next turn resumes it. The same
      // happens for a child ended by an exception, which was logged and goes no further.
      parent.promise().child = {};
      parent.promise().wait = WaitKind::None;
      now.destroy();
      continue;
    }
    if (promise.wait == WaitKind::None) continue;  // a child that has not run yet
    if (!promise.armed) {
      promise.armed = true;
      // The awaiter stored a relative length: WaitForSeconds(0.5f) at game time 10 becomes a
      // deadline of 10.5. The armed flag keeps the time from being added twice.
      if (promise.wait == WaitKind::ScaledTime) promise.wakeTime += time_.time;
      if (promise.wait == WaitKind::RealTime) promise.wakeTime += time_.realtimeSinceStartup;
      // A wait armed during a frame ends in a later frame; one armed between
      // frames may end in the very next one.
      entry.wakeFrame = time_.inFrame ? time_.frameCount + 1 : time_.frameCount;
    }
    break;
  }
  entry.running = false;
  // Stop on a running routine only sets the flag, because a coroutine frame must not be destroyed
  // while it executes; by now it is suspended.
  if (entry.stopped) {
    Destroy(entry);
    sweepNeeded_ = true;
  }
}

bool RoutineScheduler::IsDue(const Entry& entry, WaitKind phase) const {
  Routine::Handle leaf = Leaf(entry.root);
  if (!leaf) return false;
  const auto& promise = leaf.promise();
  // The NextFrame phase also serves the timed waits and Until. FixedStep and EndOfFrame waits
  // ignore wakeFrame, so they can end in the frame that armed them.
  switch (promise.wait) {
    case WaitKind::FixedStep:
      return phase == WaitKind::FixedStep;
    case WaitKind::EndOfFrame:
      return phase == WaitKind::EndOfFrame;
    case WaitKind::NextFrame:
      return phase == WaitKind::NextFrame && time_.frameCount >= entry.wakeFrame;
    case WaitKind::ScaledTime:
      return phase == WaitKind::NextFrame && time_.frameCount >= entry.wakeFrame &&
             time_.time + kTimeTolerance >= promise.wakeTime;
    case WaitKind::RealTime:
      return phase == WaitKind::NextFrame && time_.frameCount >= entry.wakeFrame &&
             time_.realtimeSinceStartup + kTimeTolerance >= promise.wakeTime;
    case WaitKind::Until:
      return phase == WaitKind::NextFrame && time_.frameCount >= entry.wakeFrame &&
             (!promise.predicate || promise.predicate());
    case WaitKind::None:
    case WaitKind::Child:
      return false;
  }
  return false;
}

void RoutineScheduler::RunPhase(WaitKind phase) {
  // Routines started during this phase wait for a later one.
  const size_t count = order_.size();
  // Sweep does nothing while this is above zero, so the indices below hold. Walking by index also
  // survives order_ growing when a resumed routine starts another.
  ++iterating_;
  for (size_t i = 0; i < count; ++i) {
    Entry* entry = order_[i];
    if (!entry || entry->stopped || entry->running) continue;
    if (!entry->host) {
      entry->stopped = true;
      Destroy(*entry);
      sweepNeeded_ = true;
      continue;
    }
    // A WaitUntil predicate may stop this routine or destroy its host: the
    // frame it lives in must outlast the call.
    entry->running = true;
    const bool due = IsDue(*entry, phase);
    entry->running = false;
    if (entry->stopped) {
      Destroy(*entry);
      sweepNeeded_ = true;
      continue;
    }
    if (!due) continue;
    Routine::Handle leaf = Leaf(entry->root);
    leaf.promise().wait = WaitKind::None;
    Advance(*entry);
  }
  --iterating_;
  Sweep();
}

void RoutineScheduler::RunFixedStep() { RunPhase(WaitKind::FixedStep); }
void RoutineScheduler::RunAfterUpdate() { RunPhase(WaitKind::NextFrame); }
void RoutineScheduler::RunEndOfFrame() { RunPhase(WaitKind::EndOfFrame); }

void RoutineScheduler::Destroy(Entry& entry) {
  // Leaf first: a parent's frame does not own its child's.
  while (entry.root) {
    Routine::Handle leaf = Leaf(entry.root);
    // For a root A awaiting B, B is the first leaf: its link in A is cleared and its frame freed.
    // Then A is the leaf, and the loop ends with an empty root.
    Routine::Handle parent = leaf.promise().parent;
    if (parent) parent.promise().child = {};
    if (leaf == entry.root) entry.root = {};
    leaf.destroy();
  }
  entries_.erase(entry.id);
}

void RoutineScheduler::Sweep() {
  if (!sweepNeeded_ || iterating_ > 0) return;
  sweepNeeded_ = false;
  auto it = std::remove_if(order_.begin(), order_.end(), [](Entry* e) {
    // An entry that stopped itself but is still running keeps its frames, so it stays; Advance
    // sets sweepNeeded_ again once it has destroyed them.
    if (e && e->stopped && !e->running && !e->root) {
      delete e;
      return true;
    }
    return e == nullptr;
  });
  order_.erase(it, order_.end());
}

void RoutineScheduler::Stop(CoroutineHandle handle) {
  auto it = entries_.find(handle.Id());
  if (it == entries_.end()) return;
  Entry& entry = *it->second;
  entry.stopped = true;
  if (!entry.running) {
    Destroy(entry);
    sweepNeeded_ = true;
    Sweep();
  }
}

void RoutineScheduler::StopAllOf(const Component& host) {
  // Ids are collected first, because Stop may sweep and so erase from order_. Stop ignores an id
  // whose routine has ended meanwhile.
  std::vector<uint64_t> ids;
  for (Entry* e : order_) {
    if (e && !e->stopped && e->host.Get() == &host) ids.push_back(e->id);
  }
  for (uint64_t id : ids) Stop(CoroutineHandle(id));
}

void RoutineScheduler::StopDelayedCallsOf(const Component& host) {
  std::vector<uint64_t> ids;
  for (Entry* e : order_) {
    if (e && !e->stopped && e->delayedCall && e->host.Get() == &host) ids.push_back(e->id);
  }
  for (uint64_t id : ids) Stop(CoroutineHandle(id));
}

bool RoutineScheduler::HasDelayedCallsOf(const Component& host) const {
  return std::any_of(order_.begin(), order_.end(),
                     [&](const Entry* e) { return e && !e->stopped && e->delayedCall && e->host.Get() == &host; });
}

bool RoutineScheduler::IsDelayedCallOf(CoroutineHandle handle, const Component& host) const {
  auto it = entries_.find(handle.Id());
  return it != entries_.end() && !it->second->stopped && it->second->delayedCall && it->second->host.Get() == &host;
}

void RoutineScheduler::StopAllOnObject(const GameObject& object) {
  std::vector<uint64_t> ids;
  for (Entry* e : order_) {
    if (!e || e->stopped) continue;
    Component* host = e->host.Get();
    // A host that is gone can no longer be matched to an object, so its routines are stopped too;
    // RunPhase would end them anyway at its next visit.
    if (!host || &host->GetGameObject() == &object) ids.push_back(e->id);
  }
  for (uint64_t id : ids) Stop(CoroutineHandle(id));
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto it = entries_.find(id);
  return it != entries_.end() && !it->second->stopped;
}

}  // namespace engine
