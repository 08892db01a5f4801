#pragma once
// Delivery of a skill hit to an entity. Hitboxes call the skill directly; these
// forward to it with the entity as the target.

#include "engine/math/Vector3.h"

namespace game {

class SkillBaseObjectPart;

class ISkillHitboxCollisionEvent {
 public:
  virtual ~ISkillHitboxCollisionEvent() = default;
  virtual void OnSkillHitboxContact(SkillBaseObjectPart& skill, const engine::Vector3& hit_pos, bool isEnterCollision,
                                    int sub_skill_order) = 0;
  virtual void CallSkill(SkillBaseObjectPart& skill, const engine::Vector3& hit_pos, bool isEnterCollision,
                         int sub_skill_order) = 0;
};

}  // namespace game
