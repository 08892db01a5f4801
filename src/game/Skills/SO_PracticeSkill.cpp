/*
 * Registers the practice strike's fields, creates its sphere hitbox once when first needed and
 * lists its modules.
 */
#include "Skills/SO_PracticeSkill.h"

#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SO_PracticeSkill::Describe(engine::TypeBuilder<SO_PracticeSkill>& type) {
  type.Base<SkillBase>()
      .Field("movingType", &SO_PracticeSkill::movingType)
      .Field("damageType", &SO_PracticeSkill::damageType)
      .Field("Center", &SO_PracticeSkill::Center)
      .Field("Radius", &SO_PracticeSkill::Radius)
      .AtLeast(0.0);
}

const ColliderProperties* SO_PracticeSkill::GetColliderProperties() {
  if (hitboxType == HitboxType::None) return nullptr;
  if (!sphereCollider) sphereCollider = std::make_unique<SphereSkill>(Center, Radius);
  return sphereCollider.get();
}

std::vector<engine::Ref<SkillTypeBase_SO>> SO_PracticeSkill::GetSkillTypes() const {
  // The moving module is listed even when unset, while damage is added only when present: the list
  // holds one entry without damage and two with it, so its length does not tell whether movement
  // is set.
  std::vector<engine::Ref<SkillTypeBase_SO>> types{engine::Ref<SkillTypeBase_SO>(movingType.Get())};
  if (damageType) types.emplace_back(damageType.Get());
  return types;
}

}  // namespace game
