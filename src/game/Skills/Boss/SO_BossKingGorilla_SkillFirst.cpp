/*
 * Describes the gorilla boss's area skill as data: the effect modules it uses and the sphere it
 * hits in. The sphere is built from Center and Radius when first asked for.
 */
#include "Skills/Boss/SO_BossKingGorilla_SkillFirst.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SO_BossKingGorilla_SkillFirst::Describe(engine::TypeBuilder<SO_BossKingGorilla_SkillFirst>& type) {
  type.Base<SkillBase>()
      .Field("damageType", &SO_BossKingGorilla_SkillFirst::damageType)
      .Field("damagePerSecondType", &SO_BossKingGorilla_SkillFirst::damagePerSecondType)
      .Field("knockbackType", &SO_BossKingGorilla_SkillFirst::knockbackType)
      .Field("stuntType", &SO_BossKingGorilla_SkillFirst::stuntType)
      .Field("Center", &SO_BossKingGorilla_SkillFirst::Center)
      .Field("Radius", &SO_BossKingGorilla_SkillFirst::Radius)
      .AtLeast(0.0);
}

// The sphere is made once and kept, so changes to Center or Radius after the first call do not
// reach it. This object owns it; callers get a borrowed pointer.
const ColliderProperties* SO_BossKingGorilla_SkillFirst::GetColliderProperties() {
  if (!SphereSkill_) SphereSkill_ = std::make_unique<SphereSkill>(Center, Radius);
  return SphereSkill_.get();
}

// An unset module keeps its place as an empty reference, so the list has four entries in a fixed
// order.
std::vector<engine::Ref<SkillTypeBase_SO>> SO_BossKingGorilla_SkillFirst::GetSkillTypes() const {
  return {engine::Ref<SkillTypeBase_SO>(damageType.Get()), engine::Ref<SkillTypeBase_SO>(damagePerSecondType.Get()),
          engine::Ref<SkillTypeBase_SO>(knockbackType.Get()), engine::Ref<SkillTypeBase_SO>(stuntType.Get())};
}

}  // namespace game
