#pragma once
// A sphere hit shape: center and radius.

#include "Hitbox/ColliderProperties.h"

namespace game {

class SphereSkill final : public ColliderProperties {
 public:
  SphereSkill(const engine::Vector3& center, float radius) {
    Center = center;
    Radius = radius;
  }
};

}  // namespace game
