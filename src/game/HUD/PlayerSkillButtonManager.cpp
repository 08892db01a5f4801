/*
 * Holds the references to the HUD's skill buttons and passes a mastery change on to them.
 */
#include "HUD/PlayerSkillButtonManager.h"

#include "HUD/DynamicSkill.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerSkillButtonManager::Describe(engine::TypeBuilder<PlayerSkillButtonManager>& type) {
  type.Field("attack_btn", &PlayerSkillButtonManager::attack_btn)
      .Field("first_skill_btn", &PlayerSkillButtonManager::first_skill_btn)
      .Field("second_skill_btn", &PlayerSkillButtonManager::second_skill_btn)
      .Field("ultimate_skill_btn", &PlayerSkillButtonManager::ultimate_skill_btn);
}

void PlayerSkillButtonManager::UpdateAllSkillUnlock() {
  for (DynamicSkill* button :
       {attack_btn.Get(), first_skill_btn.Get(), second_skill_btn.Get(), ultimate_skill_btn.Get()}) {
    // A button left unbound is skipped, so a HUD with fewer buttons still updates the ones it has.
    if (button) button->UpdateLevelRequire();
  }
}

}  // namespace game
