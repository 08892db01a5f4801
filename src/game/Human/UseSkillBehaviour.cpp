/*
 * Decides whether a skill may start and holds the movement override while a skill that forbids
 * moving plays. CanUseSkill applies the override itself when it agrees, so it is more than a
 * query, and EndSkill later revokes it.
 */
#include "Human/UseSkillBehaviour.h"

#include "EntityBase.h"
#include "Human/BasicBehaviour.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void UseSkillBehaviour::Describe(engine::TypeBuilder<UseSkillBehaviour>& /*type*/) {}

void UseSkillBehaviour::Start() {
  behaviourCode = kUseSkill;
  AddToBehaviorList();
}

bool UseSkillBehaviour::CanUseSkill(EntityBase& entity, bool isSkillFullEnd, SkillBaseObjectPart* last_playing_skill,
                                    SkillBaseObjectPart& this_skill) {
  if (entity.IsStunt) return false;
  // This branch skips the checks on a running override and on isSkillFullEnd. The same skill
  // cannot interrupt itself this way and has to pass them.
  if (last_playing_skill && last_playing_skill != &this_skill && last_playing_skill->IsCanUseWhenMoving()) {
    // A skill that lets its user move gives way to the next one.
    last_playing_skill->CancelAnimation();
    last_playing_skill->AfterCancelAnimation();
  } else {
    const BasicBehaviour* manager = Manager();
    if ((manager && manager->IsOverriding()) || !isSkillFullEnd) return false;
  }
  OverrideBehaviorOrNot(this_skill.IsCanUseWhenMoving());
  return true;
}

void UseSkillBehaviour::UseSkill(bool IsCanUseWhenMoving) { OverrideBehaviorOrNot(IsCanUseWhenMoving); }

void UseSkillBehaviour::OverrideBehaviorOrNot(bool IsCanUseWhenMoving) {
  if (!IsCanUseWhenMoving) AddToOverrideList();
}

void UseSkillBehaviour::EndSkill(bool IsCanUseWhenMoving) {
  // Mirrors OverrideBehaviorOrNot: a skill that allows moving added no override, so there is none
  // to revoke. Start and end must therefore get the same flag.
  if (IsCanUseWhenMoving) return;
  if (BasicBehaviour* manager = Manager()) manager->RevokeOverridingBehaviour(this);
}

}  // namespace game
