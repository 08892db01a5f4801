/*
 * Looks the tween up by its id instead of keeping a pointer, so a handle whose tween is gone
 * quietly does nothing. Setters write straight into the TweenCore, where its next step reads them,
 * while From() goes to the plugin and changes a live target at once. Kill, Complete, Pause and
 * Play go through TopLevelCore(), because a tween inside a sequence takes its timing from that
 * sequence.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// False when the tween animates another type, and also for a sequence: it has no plugin, and
// dynamic_cast of a null pointer gives null.
template <class T>
bool FromValue(TweenCore& core, const T& value) {
  if (auto* plugin = dynamic_cast<ValuePlugin<T>*>(core.Plugin())) {
    plugin->From(value);
    return true;
  }
  return false;
}

}  // namespace

TweenCore* TweenHandle::Core() const {
  if (id_ == 0) return nullptr;
  TweenSystem* system = TweenSystem::CurrentIfAny();
  return system ? system->Find(id_) : nullptr;
}

// Null covers two cases for the caller: an inactive handle, which is silent, and a nested tween,
// which is logged.
TweenCore* TweenHandle::TopLevelCore(const char* operation) const {
  TweenCore* core = Core();
  if (core && core->IsNested()) {
    Log::Warning("Tween: {} on tween {} ignored; it plays inside sequence {}", operation, id_, core->Parent());
    return nullptr;
  }
  return core;
}

bool TweenHandle::IsActive() const { return Core() != nullptr; }

// A tween still waiting out its delay counts as playing.
bool TweenHandle::IsPlaying() const {
  const TweenCore* core = Core();
  return core && !core->paused && !core->IsComplete();
}

int TweenHandle::CompletedLoops() const {
  const TweenCore* core = Core();
  return core ? core->CompletedLoops() : 0;
}

float TweenHandle::Elapsed() const {
  const TweenCore* core = Core();
  return core ? static_cast<float>(core->Position()) : 0.0f;
}

void TweenHandle::Kill(bool complete) const {
  if (!TopLevelCore("Kill")) return;
  // The system cannot be null here, since TopLevelCore() has just found the tween through it.
  TweenSystem::CurrentIfAny()->KillById(id_, complete);
}

void TweenHandle::Complete() const {
  if (!TopLevelCore("Complete")) return;
  TweenSystem::CurrentIfAny()->CompleteById(id_);
}

void TweenHandle::Pause() const {
  if (TweenCore* core = TopLevelCore("Pause")) core->paused = true;
}

void TweenHandle::Play() const {
  if (TweenCore* core = TopLevelCore("Play")) core->paused = false;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenCore* core = Core()) {
    core->ease = ease;
    // Eased() prefers the curve, so one left in place would hide the new ease.
    core->curve.reset();
  }
  return *this;
}

TweenHandle& TweenHandle::SetEase(const AnimationCurve& curve) {
  if (TweenCore* core = Core()) core->curve = curve;
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
  if (TweenCore* core = Core()) {
    if (core->IsNested() && loops < 0) {
      Log::Warning("Tween: endless loops of tween {} inside a sequence play once", id_);
      loops = 1;
    }
    // Brings the count into the range TweenCore expects: -5 becomes -1, 0 becomes 1 and 3 stays 3.
    core->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    core->loopType = type;
  }
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenCore* core = Core()) core->delay = seconds > 0.0f ? seconds : 0.0f;
  return *this;
}

TweenHandle& TweenHandle::SetUpdate(bool unscaledTime) {
  // Has no effect on a nested tween, whose Update() returns early; the setting of the outermost
  // sequence decides.
  if (TweenCore* core = Core()) core->unscaled = unscaledTime;
  return *this;
}

TweenHandle& TweenHandle::From(float value) {
  TweenCore* core = Core();
  if (core && !FromValue(*core, value)) Log::Warning("Tween: From(float) does not fit tween {}", id_);
  return *this;
}

TweenHandle& TweenHandle::From(const Vector2& value) {
  TweenCore* core = Core();
  if (core && !FromValue(*core, value)) Log::Warning("Tween: From(Vector2) does not fit tween {}", id_);
  return *this;
}

TweenHandle& TweenHandle::From(const Vector3& value) {
  TweenCore* core = Core();
  if (!core) return *this;
  // Tried first because a rotation is not a ValuePlugin of Vector3; it takes the vector as Euler
  // angles.
  if (auto* rotation = dynamic_cast<RotationPlugin*>(core->Plugin())) {
    rotation->From(value);
  } else if (!FromValue(*core, value)) {
    Log::Warning("Tween: From(Vector3) does not fit tween {}", id_);
  }
  return *this;
}

TweenHandle& TweenHandle::From(const Color& value) {
  TweenCore* core = Core();
  if (core && !FromValue(*core, value)) Log::Warning("Tween: From(Color) does not fit tween {}", id_);
  return *this;
}

// With the target at 3 and an end value of 10, the target jumps to 10 and then plays to 3. The
// plugin types are tried in turn because FromEnd() is not part of the TweenPlugin interface.
TweenHandle& TweenHandle::From() {
  TweenCore* core = Core();
  if (!core) return *this;
  TweenPlugin* plugin = core->Plugin();
  if (auto* f = dynamic_cast<ValuePlugin<float>*>(plugin)) {
    f->FromEnd();
  } else if (auto* v2 = dynamic_cast<ValuePlugin<Vector2>*>(plugin)) {
    v2->FromEnd();
  } else if (auto* v3 = dynamic_cast<ValuePlugin<Vector3>*>(plugin)) {
    v3->FromEnd();
  } else if (auto* c = dynamic_cast<ValuePlugin<Color>*>(plugin)) {
    c->FromEnd();
  } else if (auto* r = dynamic_cast<RotationPlugin*>(plugin)) {
    r->FromEnd();
  } else {
    Log::Warning("Tween: From() does not fit tween {}", id_);
  }
  return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
  if (TweenCore* core = Core()) core->target = Ref<Object>(target);
  return *this;
}

// A null owner switches off the owner check in Update(), but the plugin's own alive test still
// applies.
TweenHandle& TweenHandle::SetOwner(Object* owner) {
  if (TweenCore* core = Core()) {
    core->owner = Ref<Object>(owner);
    core->hasOwner = owner != nullptr;
  }
  return *this;
}

// Replaces an earlier callback instead of adding to it, as the other three callback setters do.
TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->onStepComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnKill(std::function<void()> callback) {
  if (TweenCore* core = Core()) core->onKill = std::move(callback);
  return *this;
}

// The lambda keeps its own copy of the handle, so the original may go out of scope. An inactive
// handle satisfies the condition at once. A nested tween stays active after its last leg, so
// waiting on it lasts until it is killed along with its sequence.
WaitUntil TweenHandle::WaitForCompletion() const {
  const TweenHandle self = *this;
  return WaitUntil([self] { return !self.IsActive(); });
}

}  // namespace engine
