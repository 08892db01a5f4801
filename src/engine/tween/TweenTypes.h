#pragma once
// Small enums shared by tweens and sequences.

namespace engine {

// How a tween with more than one loop plays its later legs.
enum class LoopType {
  Restart,      // every leg from the start value to the end value
  Yoyo,         // odd legs play backwards (end to start)
  Incremental,  // every leg continues from where the previous one ended
};

// How a rotation tween reaches its end angles.
enum class RotateMode {
  Fast,           // shortest way, at most 180 degrees per axis
  FastBeyond360,  // Euler angles interpolated as given: (0,0,0) -> (0,0,360) is a full turn
};

}  // namespace engine
