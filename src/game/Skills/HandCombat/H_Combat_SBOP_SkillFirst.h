#pragma once
// The tackle of bare hands: a rush along the aim that starts moving only
// after the wind-up, hitting each target once and throwing it up and away.

#include "Skills/HandCombat/H_Combat_SO_SkillFirst.h"
#include "Skills/SkillBaseObjectPart.h"

namespace game {

class H_Combat_SBOP_SkillFirst final : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<H_Combat_SBOP_SkillFirst>& type);
  static constexpr float kRange = 8.0f;
  static constexpr float kShakeIntensity = 10.0f;
  static constexpr float kShakeSeconds = 0.3f;

  float base_knocback_force = 75.0f;
  bool isAntiGravity = true;
  float dash_force = 200.0f;
  float speedDecrease = 0.0f;
  engine::Vector3 impact{0, 0, 0};
  engine::Vector3 vertical_speed{0, 0, 0};
  // The wind-up before the rush moves the user.
  engine::WaitForSeconds WFS_DelayUseSkill{0.44f};
  engine::Ref<H_Combat_SO_SkillFirst> unique_skill_base_so;
  engine::WaitForSeconds WFS_DelayParticle{0.3f};
  bool isCanDuringSkill = false;

  float SkillRange() const override { return kRange; }
  void SetUniqueSkillBase() override;
  void InitParticle() override;
  void PlayParticle() override;
  bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;
  void PlayAnimation(bool isCrossfade) override;
  void UseSkill() override;
  void DuringSkill(float deltaTime) override;
  void EndingSkill(float deltaTime) override;
  void DoMoretimeAnimation(float /*deltaTime*/) override {}
  void EndSkill() override;
  void FullEndSkill() override;

 private:
  const MovingSkill_SO* Moving() const;
  void Move(float deltaTime);
};

}  // namespace game
