#pragma once
// How shared values compare and clamp their element types.

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <type_traits>

namespace game {

// Only plain numbers clamp; bool and the 16-bit character do not.
template <class T>
constexpr bool kClampable = std::is_arithmetic_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char16_t>;

// Exact equality: a changed value is any value that is not the same bits'
// worth of number, so a tiny move of a vector still counts as a change.
template <class T>
bool SameValue(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, engine::Vector2>) {
    return a.x == b.x && a.y == b.y;
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
  } else if constexpr (std::is_same_v<T, engine::Vector4> || std::is_same_v<T, engine::Quaternion>) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  } else if constexpr (std::is_same_v<T, engine::Color32>) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
  } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
    return false;  // curves are never compared; every set counts as a change
  } else {
    return a == b;
  }
}

template <class T>
T ClampValueOf(const T& value, const T& minValue, const T& maxValue) {
  if constexpr (kClampable<T>) {
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
  }
  return value;
}

}  // namespace game
