#pragma once
// Bridges to GLM for engine code that needs its heavier algorithms. Only
// engine .cpp files include this; public headers stay free of GLM.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

inline glm::vec2 ToGlm(const Vector2& v) { return {v.x, v.y}; }
inline glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }
inline glm::vec4 ToGlm(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
inline glm::vec4 ToGlm(const Color& c) { return {c.r, c.g, c.b, c.a}; }
// glm::quat's constructor takes w first.
inline glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
inline glm::mat4 ToGlm(const Matrix4x4& m) {
  glm::mat4 out(0.0f);
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) out[c][r] = m(r, c);
  }
  return out;
}

inline Vector2 FromGlm(const glm::vec2& v) { return {v.x, v.y}; }
inline Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline Vector4 FromGlm(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
inline Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Matrix4x4 FromGlm(const glm::mat4& m) { return {FromGlm(m[0]), FromGlm(m[1]), FromGlm(m[2]), FromGlm(m[3])}; }

}  // namespace engine
