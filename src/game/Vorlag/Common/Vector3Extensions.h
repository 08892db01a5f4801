/*
 * Builds changed copies of a vector and tests distance, leaving its inputs untouched.
 */
#pragma once
// Small vector helpers of the framework.

#include "engine/math/Vector3.h"

#include <optional>

namespace game {

struct Vector3Extensions {
  static engine::Vector3 With(const engine::Vector3& v, std::optional<float> x = {}, std::optional<float> y = {},
                              std::optional<float> z = {}) {
    // An omitted component keeps its old value, while an explicit 0 replaces it.
    return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
  }
  static engine::Vector3 Add(const engine::Vector3& v, float x = 0, float y = 0, float z = 0) {
    return {v.x + x, v.y + y, v.z + z};
  }
  static bool InRangeOf(const engine::Vector3& current, const engine::Vector3& target, float range) {
    // Comparing squares avoids a square root; an offset of (3, 4, 0) with range 5 gives 25 <= 25,
    // so the boundary counts as inside.
    return (target - current).SqrMagnitude() <= range * range;
  }
};

}  // namespace game
