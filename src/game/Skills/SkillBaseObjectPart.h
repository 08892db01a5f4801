#pragma once
// The runtime object of one skill for one user. Entities hold the playing one
// and hand skill hits to it; the phase machine joins it with the skills' code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "Skills/SkillBase.h"

namespace game {

class EntityBase;

class SkillBaseObjectPart : public engine::Component {
 public:
  engine::Ref<SkillBase> shared_skill_base;

  // A hit of this skill's hitbox (or of its extra shape `sub_skill_order`) on `target`.
  virtual void SkillCall(EntityBase& /*target*/, const engine::Vector3& /*hit_pos*/, bool /*isEnterCollision*/,
                         int /*sub_skill_order*/) {}

  // What the locomotion asks of the playing skill.
  virtual bool IsCanUseWhenMoving() const { return false; }
  virtual bool IsCanRotateWhenSkill() const { return false; }
  virtual bool IsJustCancelAnim() const { return false; }
  virtual void CancelAnimation() {}
  virtual void AfterCancelAnimation() {}
  virtual void CancelDelayAnimation() {}
};

}  // namespace game
