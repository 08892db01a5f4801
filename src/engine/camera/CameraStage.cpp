#include "engine/camera/CameraStage.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

float CameraStage::Damp(float delta, float dampTime, float deltaTime) {
  if (deltaTime < 0.0f || dampTime <= 0.0f) return delta;
  constexpr float kLn100 = 4.60517019f;
  return delta * (1.0f - std::exp(-kLn100 * deltaTime / dampTime));
}

Vector3 CameraStage::Damp(const Vector3& delta, const Vector3& dampTimes, float deltaTime) {
  return {Damp(delta.x, dampTimes.x, deltaTime), Damp(delta.y, dampTimes.y, deltaTime), Damp(delta.z, dampTimes.z, deltaTime)};
}

}  // namespace engine
