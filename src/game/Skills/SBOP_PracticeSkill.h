#pragma once
// The runtime object of the practice strike: the framework's phases and
// hitbox window with nothing of its own, counting the hits it lets through.

#include "Skills/SO_PracticeSkill.h"
#include "Skills/SkillBaseObjectPart.h"

namespace game {

class SBOP_PracticeSkill final : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<SBOP_PracticeSkill>& type);
  static constexpr float kRange = 2.0f;

  engine::Ref<SO_PracticeSkill> unique_skill_base_so;
  int hitCount = 0;

  float SkillRange() const override { return kRange; }
  void SetUniqueSkillBase() override;
  void PlayParticle() override {}
  bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;
  void PlayAnimation(bool /*isCrossfade*/) override {}
  void UseSkill() override {}
  void DuringSkill(float /*deltaTime*/) override {}
  void EndingSkill(float /*deltaTime*/) override {}
  void DoMoretimeAnimation(float /*deltaTime*/) override {}
  void EndSkill() override {}
};

}  // namespace game
