#pragma once
// Making tweens. Each shortcut keeps its target by handle, makes the target
// both the tween's target (for KillTarget) and its owner (the tween dies with
// it), and starts with the default ease (OutQuad), one loop, no delay, on
// scaled time. The generic To() tweens any value through a getter and a
// setter; give it an owner when the setter touches an object.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

#include <functional>

namespace engine {

class Object;
class Transform;

class Tweens {
 public:
  static TweenHandle Move(Transform& target, const Vector3& to, float duration);
  static TweenHandle MoveX(Transform& target, float to, float duration);
  static TweenHandle MoveY(Transform& target, float to, float duration);
  static TweenHandle MoveZ(Transform& target, float to, float duration);
  static TweenHandle LocalMove(Transform& target, const Vector3& to, float duration);
  static TweenHandle LocalMoveX(Transform& target, float to, float duration);
  static TweenHandle LocalMoveY(Transform& target, float to, float duration);
  static TweenHandle LocalMoveZ(Transform& target, float to, float duration);
  static TweenHandle Scale(Transform& target, const Vector3& to, float duration);
  static TweenHandle Scale(Transform& target, float to, float duration);
  static TweenHandle Rotate(Transform& target, const Vector3& toEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform& target, const Vector3& toEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);

  static TweenHandle To(std::function<float()> getter, std::function<void(const float&)> setter, float to,
                        float duration, Object* owner = nullptr);
  static TweenHandle To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& to,
                        float duration, Object* owner = nullptr);
  static TweenHandle To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
                        float duration, Object* owner = nullptr);
  static TweenHandle To(std::function<Color()> getter, std::function<void(const Color&)> setter, const Color& to,
                        float duration, Object* owner = nullptr);

  static Sequence NewSequence();

  // Kills the tweens whose target is `target` (or a component of it, for a GameObject).
  static int Kill(Object& target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(Object& target);
  static size_t ActiveCount();
};

}  // namespace engine
