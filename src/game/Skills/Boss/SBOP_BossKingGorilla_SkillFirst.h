#pragma once
// The runtime part of the gorilla boss's stunning area. Everyone caught is
// stunned from their first entry, lifted every 1/60 s and damaged every
// 0.45 s until the skill's full end; leaving the area releases nothing. A
// use that is cut short (cancel, the boss's death or hiding) releases the
// caught as its full end would.

#include "Skills/Boss/SO_BossKingGorilla_SkillFirst.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/FixedStepClock.h"

#include <vector>

namespace game {

class SBOP_BossKingGorilla_SkillFirst final : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<SBOP_BossKingGorilla_SkillFirst>& type);
  static constexpr float kRange = 5.0f;
  static constexpr float kTickSeconds = 0.45f;
  static constexpr int kAnimation = 4;

  float base_knocback_force = 2.05f;
  engine::Ref<SO_BossKingGorilla_SkillFirst> unique_skill_base_so;
  engine::WaitForSeconds WFS_DelayParticle{0.2f};
  std::vector<engine::Ref<EntityBase>> _targets_after_hit;

  float SkillRange() const override { return kRange; }
  void SetUniqueSkillBase() override;
  void InitParticle() override;
  void PlayParticle() override;
  void PlayAnimation(bool isCrossfade) override;
  bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;
  void UseSkill() override;
  void DuringSkill(float deltaTime) override;
  void EndingSkill(float deltaTime) override;
  void MoreTimeDuring() override {}
  void FullEndMoreTimeDuring() override;
  void DoMoretimeAnimation(float /*deltaTime*/) override {}
  void EndSkill() override {}
  void FullEndSkill() override;

 private:
  void ReleaseTargets();
  void LiftAndTurn();

  // The lift and the boss's turn come once per 1/60 s of game time, not once
  // per frame, so a caught player rises as far at 30 fps as at 60.
  engine::FixedStepClock liftClock_{1.0f / 60.0f};
};

}  // namespace game
