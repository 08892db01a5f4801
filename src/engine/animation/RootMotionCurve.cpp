/*
 * Samples position and rotation keys over time and turns stretches of time into motion deltas.
 * SetKeys stores the keys, Evaluate reads the pose at one time, Between takes the difference of
 * two poses, and Over splits a looping stretch into such differences and chains them with Compose.
 */
#include "engine/animation/RootMotionCurve.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

// Equal or falling times are refused and the old keys stay. Strictly rising times keep the
// division in Evaluate away from zero.
bool RootMotionCurve::SetKeys(std::vector<RootMotionKey> keys) {
  for (size_t i = 1; i < keys.size(); ++i) {
    if (!(keys[i].time > keys[i - 1].time)) return false;
  }
  for (auto& k : keys) k.rotation = Quaternion::Normalize(k.rotation);
  keys_ = std::move(keys);
  return true;
}

void RootMotionCurve::Evaluate(float time, Vector3& position, Quaternion& rotation) const {
  if (keys_.empty()) {
    position = Vector3::zero;
    rotation = Quaternion::identity;
    return;
  }
  if (!(time > keys_.front().time)) {
    position = keys_.front().position;
    rotation = keys_.front().rotation;
    return;
  }
  if (time >= keys_.back().time) {
    position = keys_.back().position;
    rotation = keys_.back().rotation;
    return;
  }
  // The checks above leave time between the first and last key, so the search ends in range. Keys
  // at 1 and 3 with time 1.5 give t = 0.25.
  size_t hi = 1;
  while (keys_[hi].time < time) ++hi;
  const RootMotionKey& a = keys_[hi - 1];
  const RootMotionKey& b = keys_[hi];
  const float t = (time - a.time) / (b.time - a.time);
  position = Vector3::LerpUnclamped(a.position, b.position, t);
  rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
}

RootMotionDelta RootMotionCurve::Between(float from, float to) const {
  RootMotionDelta d;
  if (keys_.empty() || from == to) return d;
  Vector3 p0, p1;
  Quaternion r0, r1;
  Evaluate(from, p0, r0);
  Evaluate(to, p1, r1);
  // Undoing the starting rotation puts the step in the frame at from, which lets Compose chain
  // deltas.
  const Quaternion inverse = Quaternion::Inverse(r0);
  d.position = inverse * (p1 - p0);
  d.rotation = Quaternion::Normalize(inverse * r1);
  return d;
}

RootMotionDelta RootMotionCurve::Compose(const RootMotionDelta& first, const RootMotionDelta& then) {
  RootMotionDelta d;
  d.position = first.position + first.rotation * then.position;
  d.rotation = Quaternion::Normalize(first.rotation * then.rotation);
  return d;
}

RootMotionDelta RootMotionCurve::Over(float from, float to, float length, bool loop, int maxLoops) const {
  if (keys_.empty() || from == to || !(length > 0.0f)) return {};
  if (!loop) return Between(Mathf::Clamp(from, 0.0f, length), Mathf::Clamp(to, 0.0f, length));
  // Split at every loop point; each whole pass is the same motion.
  const float forward = to > from ? 1.0f : -1.0f;
  // With length 2, going from 1.5 to 4.5 gives loops 0 and 2: 1.5 to 2, one whole pass, then 0 to
  // 0.5.
  const float firstLoop = std::floor(from / length);
  const float lastLoop = std::floor(to / length);
  if (firstLoop == lastLoop) return Between(from - firstLoop * length, to - firstLoop * length);
  RootMotionDelta total;
  if (forward > 0.0f) {
    total = Between(from - firstLoop * length, length);
    const RootMotionDelta pass = Between(0.0f, length);
    // maxLoops caps the whole passes only; the partial first and last pieces are still added.
    for (float k = firstLoop + 1.0f; k < lastLoop && k - firstLoop <= static_cast<float>(maxLoops); k += 1.0f) {
      total = Compose(total, pass);
    }
    return Compose(total, Between(0.0f, to - lastLoop * length));
  }
  total = Between(from - firstLoop * length, 0.0f);
  const RootMotionDelta pass = Between(length, 0.0f);
  for (float k = firstLoop - 1.0f; k > lastLoop && firstLoop - k <= static_cast<float>(maxLoops); k -= 1.0f) {
    total = Compose(total, pass);
  }
  return Compose(total, Between(length, to - lastLoop * length));
}

}  // namespace engine
