#pragma once
// An extra hit shape of a skill (a second shape or a spawned piece) that
// reports its hits to the main runtime object with its order number. Its
// shaping and particles join it with the sub-skill parts' code.

#include "Hitbox/ColliderProperties.h"
#include "Skills/SkillEnums.h"
#include "engine/core/Component.h"

namespace game {

class SkillBaseObjectPart;

class SubSkillObjectPart : public engine::Component {
 public:
  int order = 0;

  // True when the part shaped itself, false when it takes the main shape.
  virtual bool InitSubSkillObjectPart(SkillBaseObjectPart& /*main_skill*/) { return true; }
  virtual void MainResize(HitboxType /*mainType*/, const ColliderProperties& /*mainCollider*/) {}
  virtual void EnableHitbox() {}
  virtual void DisableHitbox() {}
};

}  // namespace game
