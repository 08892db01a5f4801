#include "Skills/SBOP_PracticeSkill.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SBOP_PracticeSkill::Describe(engine::TypeBuilder<SBOP_PracticeSkill>& type) {
  type.Base<SkillBaseObjectPart>().RuntimeState("hitCount", &SBOP_PracticeSkill::hitCount);
}

void SBOP_PracticeSkill::SetUniqueSkillBase() {
  unique_skill_base_so = dynamic_cast<SO_PracticeSkill*>(shared_skill_base.Get());
}

bool SBOP_PracticeSkill::SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                                   int sub_skill_order) {
  if (!SkillBaseObjectPart::SkillCall(target, hit_pos, isEnterCollision, sub_skill_order)) return false;
  if (isEnterCollision) ++hitCount;
  return true;
}

}  // namespace game
