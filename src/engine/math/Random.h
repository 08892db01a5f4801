#pragma once
// Process-wide random source for gameplay code that does not own one. Main
// thread only; systems needing their own reproducible stream keep a RandomSource.

#include "engine/math/RandomSource.h"

namespace engine {

class Random {
 public:
  // Starts seeded with 0 until InitState is called.
  static void InitState(int seed) { Global().InitState(seed); }
  static RandomState GetState() { return Global().GetState(); }
  static void SetState(const RandomState& state) { Global().SetState(state); }

  static int Range(int minInclusive, int maxExclusive) { return Global().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Global().Range(minInclusive, maxInclusive); }
  static float value() { return Global().Value(); }
  static Vector2 insideUnitCircle() { return Global().InsideUnitCircle(); }
  static Vector3 insideUnitSphere() { return Global().InsideUnitSphere(); }
  static Vector3 onUnitSphere() { return Global().OnUnitSphere(); }
  static Quaternion rotationUniform() { return Global().RotationUniform(); }

  static RandomSource& Global();
};

}  // namespace engine
