/*
 * Connects a component to its game object, the current world and that world's routine scheduler.
 * Enabling goes to the world only while the object is active, and routines start only then. A
 * delayed call is an ordinary routine hosted by the component, so stopping all routines ends it
 * too, while the delayed-call methods pick out just that kind.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

Component::~Component() = default;

void* Component::operator new(size_t bytes) { return ComponentPool::Allocate(bytes); }

// The pool finds the free list from `bytes` alone, so it must equal the size given to operator
// new; the virtual destructor ensures this for a delete through a base pointer.
void Component::operator delete(void* block, size_t bytes) { ComponentPool::Release(block, bytes); }

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive object only the flag changes; the object passes its components to
  // ActivateComponent when it is switched on.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return;
  World& world = World::Current();
  if (enabled) {
    world.ActivateComponent(*this);
  } else {
    world.DeactivateComponent(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy() && !IsDestroyRequested();
}

bool Component::CompareTag(const std::string& tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

CoroutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
    Log::Warning("routine not started: '{}' is inactive", gameObject_ ? gameObject_->GetName() : GetName());
    return {};
  }
  return World::Current().GetScheduler().Start(*this, std::move(routine));
}

void Component::StopCoroutine(CoroutineHandle handle) {
  // With no world there is no scheduler and nothing to stop, so this does nothing; starting a
  // routine uses World::Current() instead.
  if (World* world = World::CurrentOrNull()) world->GetScheduler().Stop(handle);
}

void Component::StopAllCoroutines() {
  if (World* world = World::CurrentOrNull()) world->GetScheduler().StopAllOf(*this);
}

namespace {
// The parameters are taken by value because the coroutine frame keeps its own copies, which must
// last through the wait after CallAfter has returned.
ENGINE_NO_COVERAGE Routine DelayedCall(float seconds, DelayClock clock, std::function<void()> call) {
  if (clock == DelayClock::Realtime) {
    co_await WaitForSecondsRealtime(seconds);
  } else {
    co_await WaitForSeconds(seconds);
  }
  // The call may destroy its host; the scheduler ends this frame afterwards.
  call();
}
}  // namespace

CoroutineHandle Component::CallAfter(float seconds, std::function<void()> call, DelayClock clock) {
  if (!call) return {};
  // Written as a negation because every comparison with NaN is false: `seconds <= 0.0f` would let
  // NaN through to the wait.
  if (!(seconds > 0.0f)) seconds = 0.0f;  // negative or not a number: the next frame
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
    Log::Warning("delayed call not scheduled: '{}' is inactive", gameObject_ ? gameObject_->GetName() : GetName());
    return {};
  }
  return World::Current().GetScheduler().Start(*this, DelayedCall(seconds, clock, std::move(call)), true);
}

void Component::CancelDelayedCall(CoroutineHandle handle) {
  World* world = World::CurrentOrNull();
  if (world && world->GetScheduler().IsDelayedCallOf(handle, *this)) world->GetScheduler().Stop(handle);
}

void Component::CancelDelayedCalls() {
  if (World* world = World::CurrentOrNull()) world->GetScheduler().StopDelayedCallsOf(*this);
}

bool Component::HasDelayedCalls() const {
  World* world = World::CurrentOrNull();
  return world && world->GetScheduler().HasDelayedCallsOf(*this);
}

}  // namespace engine
