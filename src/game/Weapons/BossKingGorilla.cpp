/*
 * Supplies the attack states for the gorilla boss: animation numbers 0 to 3 are the hand blows and
 * 4 is the skill.
 */
#include "Weapons/BossKingGorilla.h"

#include "Skills/SkillBase.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BossKingGorilla::Describe(engine::TypeBuilder<BossKingGorilla>& type) {
  // Registered here because EnemyWeaponKind describes only the controller and the normal attack.
  type.Base<EnemyWeaponKind>().Field("_skillFirst", &BossKingGorilla::_skillFirst);
}

std::span<const std::string_view> BossKingGorilla::AnimationStates() const {
  static constexpr std::string_view kStates[] = {"hand_cb_atk1", "hand_cb_atk2", "hand_cb_atk3", "hand_cb_atk4",
                                                 "Slamp"};
  return kStates;
}

}  // namespace game
