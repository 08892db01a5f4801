#pragma once
// The runtime part of the sword boss's projectile: held on the boss for
// 0.3 s (already one step ahead), then flying straight along the boss's
// facing at 10 units per second through the rest of the use and its
// after-phase, and put back on the boss when the after-phase ends.

#include "Skills/Boss/BossQuarroSkillFirst.h"
#include "Skills/SkillBaseObjectPart.h"

#include <cstdint>

namespace game {

class SBOP_BossQuarro_SkillFirst final : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<SBOP_BossQuarro_SkillFirst>& type);
  static constexpr float kRange = 7.0f;
  static constexpr float kThrowSpeed = 10.0f;
  static constexpr int kAnimation = 4;

  int32_t base_knocback_force = 200;
  bool is_delay_done = false;
  engine::WaitForSeconds WFS_Delay{0.3f};
  engine::Vector3 velocity_throw{0, 0, 0};
  engine::Ref<BossQuarroSkillFirst> unique_skill_base_so;
  engine::WaitForSeconds WFS_DelayParticle{0.2f};

  float SkillRange() const override { return kRange; }
  void SetUniqueSkillBase() override;
  void InitParticle() override;
  void PlayParticle() override;
  void PlayAnimation(bool isCrossfade) override;
  bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;
  void UseSkill() override;
  void DuringSkill(float deltaTime) override;
  void MoreTimeDuring() override;
  void FullEndMoreTimeDuring() override;
  void EndingSkill(float /*deltaTime*/) override {}
  void DoMoretimeAnimation(float /*deltaTime*/) override {}
  void EndSkill() override {}

  // Off the boss and flying.
  bool IsThrown() const { return thrown_; }

 private:
  engine::Routine WaitDelayDuringSkill(SkillUseToken use);
  void FlightStep();

  bool thrown_ = false;
};

}  // namespace game
