#pragma once
// The skill behaviour (code 2): the rules of whether a skill may start and
// whether it stops movement. A skill that forbids moving overrides the
// current behaviour (so movement and gravity stop) from its start to its
// end; a skill that allows moving is interrupted by the next skill. The skill
// runtime asks CanUseSkill and calls UseSkill when a skill is about to start,
// and EndSkill when it ends or is cancelled.

#include "Human/GenericBehaviour.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class EntityBase;
class SkillBaseObjectPart;

class UseSkillBehaviour : public GenericBehaviour {
 public:
  static void Describe(engine::TypeBuilder<UseSkillBehaviour>& type);

  UseSkillBehaviour() { behaviourCode = kUseSkill; }

  virtual bool CanUseSkill(EntityBase& entity, bool isSkillFullEnd, SkillBaseObjectPart* last_playing_skill,
                           SkillBaseObjectPart& this_skill);
  virtual void UseSkill(bool IsCanUseWhenMoving);
  virtual void OverrideBehaviorOrNot(bool IsCanUseWhenMoving);
  virtual void EndSkill(bool IsCanUseWhenMoving);

  void Start() override;
};

}  // namespace game
