#pragma once
// A value that names one tween or sequence of the current world. Copy it
// freely; it reads as inactive once the tween completed or was killed, and
// every call on an inactive handle does nothing.
//
//   TweenHandle t = Tweens::LocalMoveX(panel, 610.0f, 0.35f);
//   t.SetEase(Ease::InQuart).OnComplete([this] { busy_ = false; });
//
// Settings take effect when made before the tween starts (the same frame).

#include "engine/core/Routine.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

#include <cstdint>
#include <functional>

namespace engine {

class Object;
class TweenCore;

class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(uint64_t id) : id_(id) {}

  uint64_t Id() const { return id_; }
  // Alive: neither completed nor killed (paused tweens are active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  int CompletedLoops() const;
  // Seconds played since creation, delay included.
  float Elapsed() const;
  explicit operator bool() const { return IsActive(); }
  bool operator==(const TweenHandle&) const = default;

  // Without `complete` the target keeps the value it has now and OnComplete
  // never fires; with it the tween first jumps to its end. OnKill fires either way.
  void Kill(bool complete = false) const;
  // Jumps to the end value, fires OnUpdate, OnStepComplete and OnComplete once,
  // then OnKill. An endless tween completes its current leg.
  void Complete() const;
  void Pause() const;
  void Play() const;

  TweenHandle& SetEase(Ease ease);
  // The curve maps progress 0..1 to eased progress (values outside 0..1 overshoot).
  TweenHandle& SetEase(const AnimationCurve& curve);
  // `loops` legs in all; -1 plays for ever.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(float seconds);
  // True: advances by unscaled (real) time, also while the time scale is 0.
  TweenHandle& SetUpdate(bool unscaledTime);
  // Starts from the given value (written at once) instead of the current one.
  TweenHandle& From(float value);
  TweenHandle& From(const Vector2& value);
  TweenHandle& From(const Vector3& value);  // position/scale, or Euler angles for rotations
  TweenHandle& From(const Color& value);
  // Swaps: plays from the end value back to the current value (written at once).
  TweenHandle& From();
  // The object KillTarget finds the tween by (set by the shortcuts to their target).
  TweenHandle& SetTarget(Object* target);
  // The tween is killed (OnKill, no OnComplete) as soon as `owner` is destroyed.
  TweenHandle& SetOwner(Object* owner);

  TweenHandle& OnComplete(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);
  // After each leg of a looping tween (and the last one).
  TweenHandle& OnStepComplete(std::function<void()> callback);
  TweenHandle& OnKill(std::function<void()> callback);

  // co_await handle.WaitForCompletion(): resumes once the tween completed or was killed.
  WaitUntil WaitForCompletion() const;

 protected:
  TweenCore* Core() const;
  TweenCore* TopLevelCore(const char* operation) const;
  uint64_t id_ = 0;
};

}  // namespace engine
