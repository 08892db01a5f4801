#pragma once
// The root's pose over a clip, in the clip's own frame: keys of time
// (seconds into the clip), position and rotation, read linearly (rotations
// by slerp) and held before the first and after the last key. Empty: the
// clip moves nothing.
//
// What a step moves is always the difference of two poses on this curve,
// expressed in the frame the root had at the step's start. Summed over any
// split of the clip into steps that gives the same total, so root motion does
// not depend on the frame length.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

struct RootMotionKey {
  float time = 0.0f;
  Vector3 position;
  Quaternion rotation = Quaternion::identity;
};

struct RootMotionDelta {
  Vector3 position;  // in the root's frame at the start of the motion
  Quaternion rotation = Quaternion::identity;
};

class RootMotionCurve {
 public:
  bool Empty() const { return keys_.empty(); }
  const std::vector<RootMotionKey>& Keys() const { return keys_; }
  // Keys must come in ascending time; false (nothing changed) otherwise.
  bool SetKeys(std::vector<RootMotionKey> keys);

  void Evaluate(float time, Vector3& position, Quaternion& rotation) const;
  // Motion from clip time `from` to `to`, both within one pass of the clip.
  RootMotionDelta Between(float from, float to) const;
  // Motion from clip time `from` to `to` in seconds of play (not wrapped):
  // a looping clip repeats its whole pass at every loop, a clip that does not
  // loop holds its ends. At most `maxLoops` whole passes are added.
  RootMotionDelta Over(float from, float to, float length, bool loop, int maxLoops) const;

  // `then` after `first`: both in the frame of the start of `first`.
  static RootMotionDelta Compose(const RootMotionDelta& first, const RootMotionDelta& then);

 private:
  std::vector<RootMotionKey> keys_;
};

}  // namespace engine
