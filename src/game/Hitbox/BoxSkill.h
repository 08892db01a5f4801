#pragma once
// A box hit shape: center and size.

#include "Hitbox/ColliderProperties.h"

namespace game {

class BoxSkill final : public ColliderProperties {
 public:
  BoxSkill(const engine::Vector3& center, const engine::Vector3& size) {
    Center = center;
    Size = size;
  }
};

}  // namespace game
