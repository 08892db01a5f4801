/*
 * Builds tweens for transforms and for values reached through a getter and setter, and passes
 * kills and queries on to the current world's TweenSystem. The helpers wrap the target in a
 * getter, a setter and an alive test, put these into a plugin, and let Make() register it and
 * return a handle. Nothing moves at that point: the system's next update starts the tween, which
 * leaves time to change its settings through the handle. The lambdas hold a Ref, not a pointer, so
 * they can outlive the target.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

// Creates the system if the world has none yet. Without a world the plugin is dropped and the
// handle returned has id 0, on which further calls do nothing.
TweenHandle Make(std::unique_ptr<TweenPlugin> plugin, float duration, Object* target, Object* owner) {
  TweenSystem* system = TweenSystem::Current();
  if (!system) {
    Log::Error("Tween: no world; tween not made");
    return {};
  }
  TweenCore& core = system->Create(std::move(plugin), duration);
  core.target = Ref<Object>(target);
  core.owner = Ref<Object>(owner);
  // Remembered separately so that Update() can tell an owner that was destroyed from one that was
  // not given.
  core.hasOwner = owner != nullptr;
  return TweenHandle(core.Id());
}

// Callers name T explicitly, because it cannot be deduced from a lambda passed as a std::function.
template <class T>
TweenHandle MakeValue(std::function<T()> getter, std::function<void(const T&)> setter, const T& to, float duration,
                      Object* target, Object* owner, std::function<bool()> alive) {
  return Make(std::make_unique<ValuePlugin<T>>(std::move(getter), std::move(setter), to, std::move(alive)), duration,
              target, owner);
}

std::function<bool()> AliveOf(Transform& t) {
  Ref<Transform> ref(&t);
  return [ref] { return ref.IsAlive(); };
}

// One axis of a position, the other two kept as they are at each write.
TweenHandle Axis(Transform& target, int axis, float to, float duration, bool local) {
  Ref<Transform> ref(&target);
  auto getter = [ref, axis, local]() -> float {
    Transform* t = ref.Get();
    // The fallback value is not used as a start value, since the plugin is asked whether the
    // target is alive before the getter runs.
    return t ? (local ? t->GetLocalPosition() : t->GetPosition())[axis] : 0.0f;
  };
  auto setter = [ref, axis, local](const float& v) {
    if (Transform* t = ref.Get()) {
      // Reading the position afresh lets tweens on different axes of one transform run together:
      // if another tween has just set y to 5, an x tween writes its x and keeps that 5.
      Vector3 p = local ? t->GetLocalPosition() : t->GetPosition();
      p[axis] = v;
      local ? t->SetLocalPosition(p) : t->SetPosition(p);
    }
  };
  return MakeValue<float>(getter, setter, to, duration, &target, &target, AliveOf(target));
}

// Writes three axes at once, so it overrides an Axis() tween on the same transform that was
// created earlier and updates before it.
TweenHandle Position(Transform& target, const Vector3& to, float duration, bool local) {
  Ref<Transform> ref(&target);
  auto getter = [ref, local]() -> Vector3 {
    Transform* t = ref.Get();
    return t ? (local ? t->GetLocalPosition() : t->GetPosition()) : Vector3::zero;
  };
  auto setter = [ref, local](const Vector3& v) {
    if (Transform* t = ref.Get()) local ? t->SetLocalPosition(v) : t->SetPosition(v);
  };
  return MakeValue<Vector3>(getter, setter, to, duration, &target, &target, AliveOf(target));
}

TweenHandle Rotation(Transform& target, const Vector3& toEuler, float duration, RotateMode mode, bool local) {
  Ref<Transform> ref(&target);
  auto getter = [ref, local]() -> Quaternion {
    Transform* t = ref.Get();
    return t ? (local ? t->GetLocalRotation() : t->GetRotation()) : Quaternion::identity;
  };
  auto setter = [ref, local](const Quaternion& q) {
    if (Transform* t = ref.Get()) local ? t->SetLocalRotation(q) : t->SetRotation(q);
  };
  // Goes to Make() directly, since rotations have their own plugin. It reads the start rotation as
  // Euler angles when the tween starts and turns the result back into a quaternion for the setter.
  return Make(std::make_unique<RotationPlugin>(getter, setter, toEuler, mode, AliveOf(target)), duration, &target,
              &target);
}

}  // namespace

TweenHandle Tweens::Move(Transform& target, const Vector3& to, float duration) {
  return Position(target, to, duration, false);
}
// The second argument indexes the vector: 0 is x, 1 is y and 2 is z.
TweenHandle Tweens::MoveX(Transform& target, float to, float duration) { return Axis(target, 0, to, duration, false); }
TweenHandle Tweens::MoveY(Transform& target, float to, float duration) { return Axis(target, 1, to, duration, false); }
TweenHandle Tweens::MoveZ(Transform& target, float to, float duration) { return Axis(target, 2, to, duration, false); }
TweenHandle Tweens::LocalMove(Transform& target, const Vector3& to, float duration) {
  return Position(target, to, duration, true);
}
TweenHandle Tweens::LocalMoveX(Transform& target, float to, float duration) {
  return Axis(target, 0, to, duration, true);
}
TweenHandle Tweens::LocalMoveY(Transform& target, float to, float duration) {
  return Axis(target, 1, to, duration, true);
}
TweenHandle Tweens::LocalMoveZ(Transform& target, float to, float duration) {
  return Axis(target, 2, to, duration, true);
}

// Works on the local scale, so unlike moves and rotations it has no world-space variant.
TweenHandle Tweens::Scale(Transform& target, const Vector3& to, float duration) {
  Ref<Transform> ref(&target);
  auto getter = [ref]() -> Vector3 {
    Transform* t = ref.Get();
    return t ? t->GetLocalScale() : Vector3::one;
  };
  auto setter = [ref](const Vector3& v) {
    if (Transform* t = ref.Get()) t->SetLocalScale(v);
  };
  return MakeValue<Vector3>(getter, setter, to, duration, &target, &target, AliveOf(target));
}

// The axes end equal but keep their own starts: from (1, 2, 1) to 3, the linear halfway point is
// (2, 2.5, 2).
TweenHandle Tweens::Scale(Transform& target, float to, float duration) {
  return Scale(target, Vector3(to, to, to), duration);
}

// The mode matters beyond half a turn: from zero to (0, 0, 720), FastBeyond360 makes two full
// turns, while Fast interpolates between two equal orientations and shows no turn.
TweenHandle Tweens::Rotate(Transform& target, const Vector3& toEuler, float duration, RotateMode mode) {
  return Rotation(target, toEuler, duration, mode, false);
}

TweenHandle Tweens::LocalRotate(Transform& target, const Vector3& toEuler, float duration, RotateMode mode) {
  return Rotation(target, toEuler, duration, mode, true);
}

namespace {
// The owner also becomes the target, so Kill() and IsTweening() find the tween by it. Without an
// owner the alive test stays empty, which the plugin reads as alive, so whatever the getter and
// setter use must then last until the tween ends.
template <class T>
TweenHandle Generic(std::function<T()> getter, std::function<void(const T&)> setter, const T& to, float duration,
                    Object* owner) {
  std::function<bool()> alive;
  if (owner) {
    Ref<Object> ref(owner);
    alive = [ref] { return ref.IsAlive(); };
  }
  return MakeValue<T>(std::move(getter), std::move(setter), to, duration, owner, owner, std::move(alive));
}
}  // namespace

// The alive test matters inside a sequence, where Update() does not check the owner: the plugin is
// asked before a value is written and the tween is killed if the owner is gone.
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                       float duration, Object* owner) {
  return Generic<float>(std::move(getter), std::move(setter), to, duration, owner);
}
TweenHandle Tweens::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& to,
                       float duration, Object* owner) {
  return Generic<Vector2>(std::move(getter), std::move(setter), to, duration, owner);
}
TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
                       float duration, Object* owner) {
  return Generic<Vector3>(std::move(getter), std::move(setter), to, duration, owner);
}
// Blends with the operators of Color, so an overshooting ease or incremental loops can pass beyond
// the end colour.
TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                       float duration, Object* owner) {
  return Generic<Color>(std::move(getter), std::move(setter), to, duration, owner);
}

// Starts without plugin, length or owner. If it is still empty at its first update it completes
// there, because a zero duration counts as finished.
Sequence Tweens::NewSequence() {
  TweenSystem* system = TweenSystem::Current();
  if (!system) {
    Log::Error("Tween: no world; sequence not made");
    return {};
  }
  return Sequence(system->Create(nullptr, 0.0f, true).Id());
}

// Uses CurrentIfAny(), so asking in a world that has had no tweens does not create a system and
// returns 0.
int Tweens::Kill(Object& target, bool complete) {
  TweenSystem* system = TweenSystem::CurrentIfAny();
  return system ? system->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* system = TweenSystem::CurrentIfAny();
  return system ? system->KillAll(complete) : 0;
}

bool Tweens::IsTweening(Object& target) {
  TweenSystem* system = TweenSystem::CurrentIfAny();
  return system && system->IsTweening(target);
}

// A sequence counts as one, whatever number of children it holds.
size_t Tweens::ActiveCount() {
  TweenSystem* system = TweenSystem::CurrentIfAny();
  return system ? system->ActiveCount() : 0;
}

}  // namespace engine
