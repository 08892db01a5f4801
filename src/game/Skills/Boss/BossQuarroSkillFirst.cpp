/*
 * Supplies the skill base with a sphere hitbox and three skill types, taken from fields that data
 * can set.
 */
#include "Skills/Boss/BossQuarroSkillFirst.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BossQuarroSkillFirst::Describe(engine::TypeBuilder<BossQuarroSkillFirst>& type) {
  type.Base<SkillBase>()
      .Field("damageType", &BossQuarroSkillFirst::damageType)
      .Field("knockbackType", &BossQuarroSkillFirst::knockbackType)
      .Field("throwingType", &BossQuarroSkillFirst::throwingType)
      .Field("Center", &BossQuarroSkillFirst::Center)
      .Field("Radius", &BossQuarroSkillFirst::Radius)
      .AtLeast(0.0);
}

// Builds the sphere on the first call and returns that object afterwards; the skill owns it, so
// the pointer must not outlive the skill.
const ColliderProperties* BossQuarroSkillFirst::GetColliderProperties() {
  if (!SphereSkill_) SphereSkill_ = std::make_unique<SphereSkill>(Center, Radius);
  return SphereSkill_.get();
}

// The order is damage, knockback, throwing, and an unset type still takes its place, so the list
// has three entries.
std::vector<engine::Ref<SkillTypeBase_SO>> BossQuarroSkillFirst::GetSkillTypes() const {
  return {engine::Ref<SkillTypeBase_SO>(damageType.Get()), engine::Ref<SkillTypeBase_SO>(knockbackType.Get()),
          engine::Ref<SkillTypeBase_SO>(throwingType.Get())};
}

}  // namespace game
