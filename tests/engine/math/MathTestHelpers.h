/*
 * Gives the math tests readable failure output and tolerant comparisons. The stream operators let
 * the test macros print engine values, and the two matchers return an AssertionResult that carries
 * both operands when a check fails.
 */
#pragma once
// Shared matchers for the math tests.

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Math.h"

namespace engine {

// These operators live in namespace engine because argument-dependent lookup searches there when
// GoogleTest prints a value.
inline std::ostream& operator<<(std::ostream& os, const Vector2& v) { return os << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
  return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace engine

namespace mathtest {

// The tolerance bounds the length of the difference, not each axis. A NaN component fails, since
// the comparison is then false.
inline ::testing::AssertionResult Near(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
  if ((a - b).Magnitude() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Same rotation: q and -q are one orientation.
inline ::testing::AssertionResult SameRotation(const engine::Quaternion& a, const engine::Quaternion& b,
                                               float tol = 1e-5f) {
  // For unit quaternions this is the cosine of half the angle between them, so the default
  // tolerance accepts about half a degree.
  const float d = std::fabs(engine::Quaternion::Dot(a, b));
  if (d > 1.0f - tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ", " << b.w << "), |dot| = " << d;
}

}  // namespace mathtest
