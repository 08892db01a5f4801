#pragma once
// Half-line used by ray casts and picking.

#include "engine/math/Vector3.h"

namespace engine {

struct Ray {
  Vector3 origin;
  // Unit length (zero when constructed from a ~zero direction).
  Vector3 direction = Vector3::forward;

  constexpr Ray() = default;
  Ray(const Vector3& originIn, const Vector3& directionIn) : origin(originIn), direction(directionIn.Normalized()) {}

  constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
