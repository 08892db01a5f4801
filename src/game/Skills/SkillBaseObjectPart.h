#pragma once
// The runtime object of one skill for one user: the per-frame phase machine
// of a use (active, ending, full end, recovery, bonus, more-time and
// custom-time phases), the cooldown, the mana charge, the hitbox window, the
// aim and the queued next press. Concrete skills override the hooks below,
// which are listed in slot order.
//
// Every use carries a token. Whatever a skill schedules for later (its
// routines, its delayed calls) checks the token it was given against the
// running use before acting, so a step that wakes after its use was cancelled,
// cut short by a new use, or ended by the weapon being put away does nothing.
// `CallAfterInUse` and `IsCurrentUse` are the framework's side of it.

#include "Hitbox/ColliderProperties.h"
#include "Human/EntityEnums.h"
#include "Skills/SkillBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Collider;
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace game {

class DynamicSkill;
class EntityBase;
class HitboxCollider;
class JoystickBase;
class SkillArrowDirection;
class SubSkillObjectPart;
class WeaponObjectPart;

using SkillUseToken = uint64_t;

class SkillBaseObjectPart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SkillBaseObjectPart>& type);
  static constexpr float kCooldownTick = 0.1f;
  static constexpr float kQueueWindow = 0.41f;
  static constexpr float kNoCooldownSeconds = 0.5f;
  static constexpr float kArrowDeadZone = 0.2f;

  engine::Ref<engine::Text> skill_cd_uiText;
  engine::Ref<engine::GameObject> cooldownCover;
  bool is_can_display_cd = false;
  float cooldown_timer = 0.0f;
  engine::Ref<SkillBase> shared_skill_base;
  engine::Ref<WeaponObjectPart> weapon;
  engine::Ref<HitboxCollider> hitbox;
  engine::Ref<engine::Collider> hitbox_collider;
  engine::Ref<EntityBase> entityBase;
  engine::Ref<JoystickBase> skillJoystick;
  engine::Vector3 arrow_skill_direction{0, 0, 0};
  bool isStartBonusTime = false;
  bool isSkillStart = false;
  bool isSkillEnd = false;
  bool isSkillFullEnd = true;
  bool isCancelAnim = false;
  float skill_timer = 0.0f;
  float bonus_skill_timer = 0.0f;
  float more_time_during_timer = 0.0f;
  engine::Ref<SkillArrowDirection> skillArrow;
  engine::Vector3 forward{0, 0, 0};
  engine::Vector3 right{0, 0, 0};
  engine::WaitForSeconds WFS_skill_cooldown{kCooldownTick};
  bool isEndCoroutineUseSkill = true;
  int mana_cost = 0;
  engine::Ref<engine::Transform> selfTransform;
  DamageSide current_damage_side = DamageSide::None;
  std::vector<engine::Ref<engine::GameObject>> skill_particle_array;
  std::vector<engine::Ref<engine::Transform>> skill_parent_array;
  std::vector<engine::Ref<SubSkillObjectPart>> sub_skills;
  bool isEndedCustomTime = true;
  bool isEndDuringCustomTime = false;
  bool IsFullEndMoreTime = false;
  bool IsJustCancelDelayAnimation = false;
  engine::Ref<engine::Transform> _tempParent;
  engine::Vector3 _originLocalPos{0, 0, 0};
  engine::Quaternion _originLocalRot = engine::Quaternion::identity;
  engine::Vector3 _originLocalScale{1, 1, 1};
  engine::CoroutineHandle delayStartHitboxRoutine;
  engine::CoroutineHandle endHitboxRoutine;
  engine::CoroutineHandle cooldownRoutine;
  bool isSkillDisplaying = false;
  // One of the definition's modules moves its user.
  bool isMovingSkill = false;

  // --- Operations for callers -------------------------------------------
  // Once per user and skill, when the owning weapon initialises. Null (after
  // an error naming the object) without a definition or user.
  SkillBaseObjectPart* Init(SkillBase* definition, WeaponObjectPart* owner, EntityBase* user, JoystickBase* joystick,
                            engine::Text* cooldownText, engine::GameObject* cover);

  bool GetIsSkillDone() const;
  bool CheckCD() const { return !(cooldown_timer > 0.0f); }
  bool CheckCDandMana() const;
  void SetSkillMaxCooldown();
  void SetSkillMoreCooldown(float seconds);
  void StartCustomTime() { isEndedCustomTime = false; }
  void EndCustomTime() { isEndDuringCustomTime = true; }
  void RotateArrow();
  void CancelAnimation();
  void AfterCancelAnimation();
  void CancelDelayAnimation();

  void EnableHitbox();
  void DisableHitbox();
  engine::Routine ShortTimeHitbox(float short_time);
  void InstantDisableHitBox();
  void ResizeHitbox();
  void ManualDetach();
  void ManualEndDetach();
  engine::Routine DelayDetachSkill(float _time);
  void ConsumeManaWhenUseSkill();
  void StartCooldown();
  void FullEndDelaySkill();
  void BeforeUseSkill(bool isPlayAnim, bool isCrossfade);

  EntityBase* SourceObject() const;
  bool GetIsSkillFullEnd() const { return isSkillFullEnd; }
  float GetCooldownTimer() const { return cooldown_timer; }
  bool IsCanUseWhenMoving() const { return shared_skill_base && shared_skill_base->isSkillCanUseWhenMove; }
  bool IsCanRotateWhenSkill() const { return shared_skill_base && shared_skill_base->isCanRotateWhenSkill; }
  HitboxType GetHitboxType() const { return shared_skill_base ? shared_skill_base->hitboxType : HitboxType::None; }
  const ColliderProperties* GetColliderProperties() const;
  float GetRemainingFullEndTime() const;
  bool IsJustCancelAnim() const { return isCancelAnim; }
  void SetManaCost(int value) { mana_cost = value; }

  // --- The use token ------------------------------------------------------
  SkillUseToken CurrentUse() const { return useToken_; }
  // True while the use that handed out `token` is still this object's use.
  bool IsCurrentUse(SkillUseToken token) const { return token == useToken_; }
  // CallAfter on this object whose call is dropped when its use is over.
  engine::CoroutineHandle CallAfterInUse(float seconds, std::function<void()> call);

  // --- Virtual operations, in slot order ----------------------------------
  virtual float SkillRange() const = 0;
  virtual void SetUniqueSkillBase() = 0;
  virtual void ActionAfterInitSubSkillObjectPart() {}
  virtual void InitParticle() {}
  virtual void InitSubParticle(int /*_order*/) {}
  virtual void DuringCustomTime(float /*deltaTime*/) {}
  virtual void FullEndCustomTime();
  virtual void MoreTimeDuring() {}
  virtual void FullEndMoreTimeDuring() { IsFullEndMoreTime = true; }
  virtual bool CheckCanUseSkill(DynamicSkill* player_skill_button);
  virtual void CancelOrDoneSkill();
  virtual void PlayParticle() = 0;
  virtual engine::Routine DelayStartHitbox();
  // A hit report: true while the skill may still hit (not done, target given).
  virtual bool SkillCall(EntityBase* target, const engine::Vector3& hit_pos, bool isEnterCollision,
                         int sub_skill_order);
  virtual void InitSkill() {}
  virtual void SkillUpdate(float /*deltaTime*/) {}
  virtual void PlayAnimation(bool isCrossfade) = 0;
  virtual void GroundColliderCall(const engine::Vector3& /*hit_pos*/, const engine::Vector3& /*contact_point*/) {}
  virtual void PlayerColliderCall(const engine::Vector3& /*hit_pos*/) {}
  virtual void UseSkill() = 0;
  virtual void DuringSkill(float deltaTime) = 0;
  virtual void EndingSkill(float deltaTime) = 0;
  virtual void DoMoretimeAnimation(float deltaTime) = 0;
  virtual void EndSkill() = 0;
  virtual void FullEndSkill();

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The seconds a cooldown starts from for this user.
  float CooldownSeconds() const;
  // Skill sets whose first particle rides on their first particle anchor:
  // parent it there at the anchor's origin (nothing when either is missing).
  void AnchorFirstParticle();
  void SetFirstParticleActive(bool on);
  // Shows the first particle `seconds` into this use; a use that ends first shows nothing.
  void ShowFirstParticleAfter(float seconds);
  // Plays animation `number` of the carried weapon's kind on the user (nothing
  // without a user, weapon or kind).
  void PlayWeaponAnimation(int number, bool isCrossfade);
  // The damage a hit deals: `damage_modifier` times the carried weapon's
  // current damage (0 without a weapon), as DamageSkill_SO::SkillDamage gives it.
  int WeaponSkillDamage(float damage_modifier) const;

 private:
  engine::Routine CooldownRoutine();
  engine::Routine CloseHitboxAfter(float seconds, SkillUseToken token);
  void WriteCooldownText(float seconds);
  void HideArrow();
  void SetEndSkillAnimation(bool value);
  void TellSkillEnded();
  // A use that cannot go on (the object is being switched off): release the
  // user and mark the use and its after-phase done.
  void AbandonUse();

  SkillUseToken useToken_ = 1;
  // Counts the starts only (the token also moves on a cancel).
  uint64_t useSerial_ = 0;
  uint64_t queueFiredForUse_ = 0;
};

}  // namespace game
