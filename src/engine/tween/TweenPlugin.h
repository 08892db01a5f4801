#pragma once
// What a tween animates: reads the start value when the tween starts and
// writes the value for an eased progress. The target is held by handle
// inside the getter and setter, so a destroyed target reads as not alive
// and the tween stops instead of writing through a dangling pointer.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenTypes.h"

#include <functional>

namespace engine {

class TweenPlugin {
 public:
  virtual ~TweenPlugin() = default;
  virtual bool Alive() const = 0;
  // Reads the start value (unless a From fixed it).
  virtual void Capture() = 0;
  // `eased` is the eased progress of the leg; `increments` is how many whole
  // start-to-end distances to add (incremental loops).
  virtual void Apply(float eased, int increments) = 0;
};

// Tween of any value with +, - and * float: float, Vector2, Vector3, Color.
template <class T>
class ValuePlugin final : public TweenPlugin {
 public:
  ValuePlugin(std::function<T()> getter, std::function<void(const T&)> setter, const T& end,
              std::function<bool()> alive)
      : getter_(std::move(getter)), setter_(std::move(setter)), alive_(std::move(alive)), end_(end) {}

  bool Alive() const override { return !alive_ || alive_(); }
  void Capture() override {
    if (!startFixed_) start_ = getter_();
  }
  void Apply(float eased, int increments) override {
    const T delta = end_ - start_;
    setter_(start_ + delta * static_cast<float>(increments) + delta * eased);
  }

  // Starts from `from` (written at once) instead of the value at start.
  void From(const T& from) {
    start_ = from;
    startFixed_ = true;
    if (Alive()) setter_(start_);
  }
  // Plays from the end value back to the current one (written at once).
  void FromEnd() {
    if (!Alive()) return;
    start_ = end_;
    end_ = getter_();
    startFixed_ = true;
    setter_(start_);
  }
  const T& Start() const { return start_; }
  const T& End() const { return end_; }

 private:
  std::function<T()> getter_;
  std::function<void(const T&)> setter_;
  std::function<bool()> alive_;
  T start_{};
  T end_{};
  bool startFixed_ = false;
};

// Rotation to Euler angles, by the shortest way or through the angles as given.
class RotationPlugin final : public TweenPlugin {
 public:
  RotationPlugin(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                 const Vector3& endEuler, RotateMode mode, std::function<bool()> alive)
      : getter_(std::move(getter)),
        setter_(std::move(setter)),
        alive_(std::move(alive)),
        endEuler_(endEuler),
        mode_(mode) {}

  bool Alive() const override { return !alive_ || alive_(); }
  void Capture() override {
    if (!startFixed_) startEuler_ = getter_().EulerAngles();
  }
  void Apply(float eased, int increments) override {
    if (mode_ == RotateMode::FastBeyond360) {
      const Vector3 delta = endEuler_ - startEuler_;
      setter_(Quaternion::Euler(startEuler_ + delta * static_cast<float>(increments) + delta * eased));
      return;
    }
    // The shortest way has no meaningful "increment": each leg is the same turn.
    setter_(Quaternion::SlerpUnclamped(Quaternion::Euler(startEuler_), Quaternion::Euler(endEuler_), eased));
  }
  void From(const Vector3& fromEuler) {
    startEuler_ = fromEuler;
    startFixed_ = true;
    if (Alive()) setter_(Quaternion::Euler(startEuler_));
  }
  void FromEnd() {
    if (!Alive()) return;
    startEuler_ = endEuler_;
    endEuler_ = getter_().EulerAngles();
    startFixed_ = true;
    setter_(Quaternion::Euler(startEuler_));
  }

 private:
  std::function<Quaternion()> getter_;
  std::function<void(const Quaternion&)> setter_;
  std::function<bool()> alive_;
  Vector3 startEuler_;
  Vector3 endEuler_;
  RotateMode mode_;
  bool startFixed_ = false;
};

}  // namespace engine
