#pragma once
// The ground smash of bare hands: a wind-up that deals nothing, then, at the
// full end, a short window around the user that hits and throws each target
// away from the smash, even though the skill already counts as done.

#include "Skills/HandCombat/H_Combat_SO_SkillSecond.h"
#include "Skills/SkillBaseObjectPart.h"

namespace game {

class H_Combat_SBOP_SkillSecond final : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<H_Combat_SBOP_SkillSecond>& type);
  static constexpr float kRange = 1.5f;
  static constexpr float kImpactWindowSeconds = 0.2f;
  static constexpr float kShakeIntensity = 10.0f;
  static constexpr float kShakeSeconds = 0.3f;

  float base_knocback_force = 50.0f;
  engine::Ref<H_Combat_SO_SkillSecond> unique_skill_base_so;
  // Until the effect and the camera shake.
  engine::WaitForSeconds WFS_DelayParticle{0.5f};

  float SkillRange() const override { return kRange; }
  void SetUniqueSkillBase() override;
  void InitParticle() override;
  void PlayParticle() override;
  bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;
  void PlayAnimation(bool isCrossfade) override;
  void UseSkill() override;
  void DuringSkill(float /*deltaTime*/) override {}
  void EndingSkill(float /*deltaTime*/) override {}
  void DoMoretimeAnimation(float /*deltaTime*/) override {}
  void EndSkill() override {}
  void FullEndSkill() override;

 private:
  // A use reaches its full end once more when it is cancelled afterwards;
  // it still lands one impact.
  bool landed_ = true;
};

}  // namespace game
