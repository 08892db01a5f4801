#pragma once
// A capsule hit shape: center, radius, height end to end and axis.

#include "Hitbox/ColliderProperties.h"

namespace game {

class CapsuleSkill final : public ColliderProperties {
 public:
  CapsuleSkill(const engine::Vector3& center, float radius, float height, CapsuleAxis direction) {
    Center = center;
    Radius = radius;
    Height = height;
    Direction = direction;
  }
};

}  // namespace game
