#pragma once
// Key-framed float curve (cubic Hermite between keys), the value type behind
// authored falloffs, easing and spawn-rate ramps.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per unit time) arriving at and leaving the key. An infinite
  // tangent on either side of a segment makes that segment a step that holds
  // the earlier key's value.
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  constexpr Keyframe() = default;
  constexpr Keyframe(float timeIn, float valueIn) : time(timeIn), value(valueIn) {}
  constexpr Keyframe(float timeIn, float valueIn, float inTangentIn, float outTangentIn)
      : time(timeIn), value(valueIn), inTangent(inTangentIn), outTangent(outTangentIn) {}
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keysIn);

  // Sorted by time. Edit through AddKey/MoveKey/RemoveKey to keep them sorted,
  // or call SortKeys() after editing directly.
  std::vector<Keyframe> keys;

  // Inserts keeping time order; a key already at that exact time is replaced.
  // Returns the key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Returns the key's new index, or -1 when index is out of range.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void SortKeys();

  // Empty curve: 0. One key: its value. Outside the keyed range: the first or
  // last key's value. In between: cubic Hermite on the neighbouring keys.
  float Evaluate(float time) const;
  int length() const { return static_cast<int>(keys.size()); }

  // Straight line from (t0, v0) to (t1, v1); equal times give a constant.
  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  // Flat tangents at both ends: smoothstep from (t0, v0) to (t1, v1).
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace engine
