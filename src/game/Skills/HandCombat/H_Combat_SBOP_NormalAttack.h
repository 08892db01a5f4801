#pragma once
// The four-punch combo of bare hands. Its state lives here between presses:
// presses less than `time_back_first` apart go on with the next punch, a
// longer pause starts again at the first, and after the fourth punch the
// attack is refused (not queued) for the combo pause.

#include "Skills/HandCombat/H_Combat_SO_NormalAttack.h"
#include "Skills/SkillBaseObjectPart.h"

namespace game {

class H_Combat_SBOP_NormalAttack final : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<H_Combat_SBOP_NormalAttack>& type);
  static constexpr float kRange = 1.25f;
  static constexpr int kPunches = 4;
  static constexpr float kComboPauseSeconds = 0.7f;
  static constexpr float kLastPunchForce = 120.0f;
  static constexpr float kShakeIntensity = 2.0f;
  static constexpr float kShakeSeconds = 0.2f;

  // The punch the next press plays, 0 to 3.
  int time_punch = 0;
  float time_back_first = 2.0f;
  float time_back_counter = 0.0f;
  engine::WaitForSeconds WFS_CooldownFullCombo{kComboPauseSeconds};
  // False during the pause after the fourth punch.
  bool is_cooldown_full_combo = true;
  engine::Ref<H_Combat_SO_NormalAttack> unique_skill_base_so;

  float SkillRange() const override { return kRange; }
  void SetUniqueSkillBase() override;
  bool CheckCanUseSkill(DynamicSkill* player_skill_button) override;
  void PlayParticle() override {}
  bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                 int sub_skill_order) override;
  void SkillUpdate(float deltaTime) override;
  void PlayAnimation(bool isCrossfade) override;
  void UseSkill() override;
  void DuringSkill(float /*deltaTime*/) override {}
  void EndingSkill(float /*deltaTime*/) override {}
  void DoMoretimeAnimation(float /*deltaTime*/) override {}
  void EndSkill() override {}

  void OnEnable() override;

 private:
  engine::Routine CooldownFullCombo();
  engine::CoroutineHandle comboPauseRoutine;
};

}  // namespace game
