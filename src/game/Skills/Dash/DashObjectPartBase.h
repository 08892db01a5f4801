#pragma once
// What the player's dash and the player-like enemy's dash share: a skill
// without hitbox that throws its user forward and slows it evenly to a stop,
// alternating left and right dashes, and carrying a second, smaller push
// through the air when the dash is cut by a jump. The two differ only in who
// may use them, where they go, which sound player they use and whose
// dashing flag they set; DashObjectPartOf below carries the typed part.

#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

#include <string_view>

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class PlayerSoundPlayer;

class DashObjectPartBase : public SkillBaseObjectPart {
 public:
  static void Describe(engine::TypeBuilder<DashObjectPartBase>& type);
  static constexpr float kRange = 5.0f;
  // Below this squared length the walking direction counts as none.
  static constexpr float kNoDirection = 1e-10f;

  engine::Ref<engine::Transform> ground_dash, air_dash;
  engine::Ref<engine::ParticleSystem> ground_dash_particle, air_dash_particle;
  float dash_force = 400.0f;
  float bonus_dash_force = 180.0f;
  // The next dash goes left; dashes alternate left, right, left, ...
  bool isLeftDash = true;
  bool isAntiGravity = true;
  engine::Vector3 impact{0, 0, 0};
  engine::Vector3 bonus_impact{0, 0, 0};
  float speedDecrease = 0.0f;
  float speedBonusDecrease = 0.0f;
  engine::Vector3 vertical_speed{0, 0, 0};

  // The sound number and animator state of a dash.
  static int DashSoundOrder(bool left, bool inWater);
  static std::string_view DashState(bool left, bool cutRecovery);

  float SkillRange() const override { return kRange; }
  void PlayParticle() override;
  void PlayAnimation(bool isCrossfade) override;
  void UseSkill() override;
  void DuringSkill(float deltaTime) override;
  void EndingSkill(float deltaTime) override;
  void DoMoretimeAnimation(float deltaTime) override;
  void EndSkill() override;
  void FullEndSkill() override;

 protected:
  virtual const MovingSkill_SO* Moving() const = 0;
  // The user is of the kind this dash moves.
  virtual bool HasDashUser() const = 0;
  virtual void SetDashing(bool dashing) = 0;
  virtual engine::Vector3 DashDirection() const = 0;
  virtual PlayerSoundPlayer* DashSoundPlayer() const = 0;

 private:
  engine::Routine PlayParticleNextFrame(SkillUseToken token);
};

// The typed half of a dash: its definition and its user, each found by type
// when the runtime object is made, the moving module read from the
// definition and the dashing flag written on the user. TDefinition has a
// `movingType`, TUser an `isDashing`.
template <class TDefinition, class TUser>
class DashObjectPartOf : public DashObjectPartBase {
 public:
  engine::Ref<TDefinition> unique_skill_base_so;
  engine::Ref<TUser> tempPlayer;

  void SetUniqueSkillBase() override { unique_skill_base_so = dynamic_cast<TDefinition*>(shared_skill_base.Get()); }
  void InitSkill() override { tempPlayer = dynamic_cast<TUser*>(entityBase.Get()); }

 protected:
  const MovingSkill_SO* Moving() const override {
    const TDefinition* definition = unique_skill_base_so.Get();
    return definition ? definition->movingType.Get() : nullptr;
  }
  bool HasDashUser() const override { return static_cast<bool>(tempPlayer); }
  void SetDashing(bool dashing) override {
    if (TUser* user = tempPlayer.Get()) user->isDashing = dashing;
  }
};

}  // namespace game
