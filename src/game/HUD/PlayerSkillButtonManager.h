#pragma once
// The four HUD skill buttons a held player weapon binds.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class DynamicSkill;

class PlayerSkillButtonManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerSkillButtonManager>& type);
  engine::Ref<DynamicSkill> attack_btn, first_skill_btn, second_skill_btn, ultimate_skill_btn;

  // Re-evaluates every button's mastery lock (after a mastery level-up).
  void UpdateAllSkillUnlock();
};

}  // namespace game
