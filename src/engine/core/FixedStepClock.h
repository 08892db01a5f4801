#pragma once
// Turns frame lengths into whole steps of one fixed length, carrying the
// remainder, so work done once per step comes out the same at 30 and 60 frames
// a second. The slack keeps a step whose time has come up short by float
// rounding from slipping to the next frame.

namespace engine {

class FixedStepClock {
 public:
  explicit constexpr FixedStepClock(float step, float slack = 1e-5f) : step_(step), slack_(slack) {}

  // Adds `dt` and returns how many steps are due now.
  int Advance(float dt) {
    pending_ += dt;
    int due = 0;
    while (pending_ >= step_ - slack_) {
      pending_ -= step_;
      ++due;
    }
    if (pending_ < 0.0f) pending_ = 0.0f;
    return due;
  }
  void Reset() { pending_ = 0.0f; }
  float Step() const { return step_; }

 private:
  float step_;
  float slack_;
  float pending_ = 0.0f;
};

}  // namespace engine
