#pragma once
// The behaviour that overrides locomotion while a skill that forbids moving
// plays. The skill runtime asks it whether a skill may start and tells it when
// one starts and ends; its rules join it with the attack-input code.

#include "engine/core/Component.h"

namespace game {

class EntityBase;
class SkillBaseObjectPart;

class UseSkillBehaviour : public engine::Component {
 public:
  // Until the rules join: a skill may start once it has fully ended.
  virtual bool CanUseSkill(EntityBase& /*entity*/, bool isSkillFullEnd, SkillBaseObjectPart* /*last_playing_skill*/,
                           SkillBaseObjectPart& /*this_skill*/) {
    return isSkillFullEnd;
  }
  virtual void UseSkill(bool /*IsCanUseWhenMoving*/) {}
  virtual void OverrideBehaviorOrNot(bool /*IsCanUseWhenMoving*/) {}
  virtual void EndSkill(bool /*IsCanUseWhenMoving*/) {}
};

}  // namespace game
