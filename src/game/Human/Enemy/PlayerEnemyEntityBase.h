#pragma once
// The player-like enemy: it fights the way the player does. It carries real
// player weapons with their skills, runs at the player's run speed, dashes in
// bursts of up to three with a 2 s rest between bursts, picks its next skill
// alternating stunning and damaging ones, and walks into the chosen skill's
// range before it strikes. Its behaviour tree calls MoveToPlayer,
// MoveAroundPlayer and AttackPlayer once per tick.

#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemyPlayerSkill.h"
#include "Human/Enemy/PlayerEnemyTypes.h"
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace game {

class EnemyPlayerMoveBehaviour;
class PlayerCharacter;
class RaycastFront;
class RaycastLeft;
class RaycastRight;

class PlayerEnemyEntityBase : public EnemyBase {
 public:
  static void Describe(engine::TypeBuilder<PlayerEnemyEntityBase>& type);
  static constexpr float kDashRestSeconds = 2.0f;
  static constexpr float kDefaultAttackRange = 1.3f;
  // The circling offset's turn per tick, degrees (clockwise seen from above).
  static constexpr float kCircleTurnDegrees = 0.1f;

  engine::Ref<PlayerCharacter> player;
  bool isDashing = false;
  engine::Ref<SO_Dash_EnemyPlayer> _dash_enemy_player;
  engine::Ref<SkillBaseObjectPart> _dash_skill;
  engine::Vector3 targetPosition{0, 0, 0};
  engine::Vector3 vector_distance{0, 0, 0};
  engine::Vector3 move_vector{0, 0, 0};
  engine::Vector3 offset{0, 0, 0};
  engine::Ref<EnemyPlayerMoveBehaviour> enemyMoveBehaviour;
  engine::Vector3 targetDashDirection{0, 0, 0};
  engine::CoroutineHandle waitNextDash;
  int max_time_dash = 3;
  int current_time_dash = 0;
  bool isCanDash = true;
  float attack_range = kDefaultAttackRange;
  EnemyStyleType styleFight = EnemyStyleType::FullPoke;
  EnemyPlayerSkill _temp_skill_to_attack;
  bool isStartingSkill = false;
  LastSkillType last_skill_type = LastSkillType::None;
  std::vector<EnemyPlayerSkill> skill_list;
  std::vector<EnemyPlayerSkill> moving_skill_list;
  std::vector<EnemyPlayerSkill> stuning_skill_list;
  std::vector<EnemyPlayerSkill> damage_skill_list;
  engine::Ref<SkillBaseObjectPart> temp_sbop;
  engine::Ref<RaycastFront> box_front;
  engine::Ref<RaycastLeft> box_left;
  engine::Ref<RaycastRight> box_right;
  // Its own stats, set in its prefab: the island stat table is per quest
  // area and holds only the island kinds, and applying stats through
  // SetEnemyStat would rewrite the attack times of the player's own weapon
  // definitions, which this enemy shares. hp 0 keeps what the entity has.
  int hp = 0;
  // The damage of every weapon of its pool; 0 keeps what the weapons have.
  int damage = 0;
  int exp_min = 0;
  int exp_max = 0;
  int gold_min = 0;
  int gold_max = 0;

  void EntityStart() override;

  // Builds the skill lists from the pool's weapons. Called by the weapon
  // pool on its first frame; a weapon that has not made its skills yet is
  // waited for, so the lists never miss a skill made later that frame.
  void RegisterAvailableSkill();
  bool HasRegisteredSkills() const { return skillsRegistered_; }

  // One tick of approach: run, or dash in bursts, towards the player until
  // within attack_range; in range (or with a burst used up) the rest starts.
  virtual void MoveToPlayer();
  // One tick of circling the player outside attack_range.
  virtual void MoveAroundPlayer();
  // One tick of attack: true when a skill was started this tick (or the
  // style has no behaviour); false while approaching or while the chosen
  // skill still runs, and while there is no skill to use.
  virtual bool AttackPlayer();

  // The next skill by the alternation of stunning and damaging skills;
  // empty without skills.
  EnemyPlayerSkill ChooseNextSkill();

 private:
  enum class MoveResult { Moved, Waiting, BurstUsedUp };
  // The approach, stopping within `range` on the ground.
  void Approach(float range);
  // The three moving cases shared by approach and circling; `towards` is
  // the way to go, `step` this tick's run.
  MoveResult MoveOrDash(const engine::Vector3& towards, const engine::Vector3& step);
  bool IsDashReady() const;
  void RestartDashRest();
  engine::Routine DashRest();
  float RunSpeed() const;
  void MoveBy(const engine::Vector3& step);
  void Register();
  bool WeaponsHaveStarted() const;
  engine::Routine RegisterWhenWeaponsStart();

  double dashRestUntil_ = 0.0;
  bool skillsRegistered_ = false;
  bool warnedNoSkill_ = false;
  bool warnedNoPlayer_ = false;
  engine::CoroutineHandle registerRoutine_;
};

}  // namespace game
