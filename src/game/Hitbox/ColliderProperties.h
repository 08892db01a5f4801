#pragma once
// The hit shape a skill definition declares, from which the runtime object
// shapes its trigger collider. A plain value: the three shape classes fill
// only their own values and leave the others at zero.

#include "engine/math/Vector3.h"

namespace game {

class ColliderProperties {
 public:
  enum class CapsuleAxis { X_Axis = 0, Y_Axis = 1, Z_Axis = 2 };

  virtual ~ColliderProperties() = default;

  engine::Vector3 Center{0, 0, 0};
  engine::Vector3 Size{0, 0, 0};
  float Radius = 0.0f;
  float Height = 0.0f;
  CapsuleAxis Direction = CapsuleAxis::X_Axis;
};

}  // namespace game
