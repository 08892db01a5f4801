#pragma once
// The aim arrow on the ground under the player (first child of its
// transform). The skill runtime shows, hides and turns it; the turning joins
// it with the skill buttons' code.

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace game {

class SkillArrowDirection : public engine::Component {
 public:
  virtual void ChangeRotation(const engine::Vector3& /*direction*/) {}
  virtual void ForwardRotation() {}
};

}  // namespace game
