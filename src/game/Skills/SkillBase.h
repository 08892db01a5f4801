#pragma once
// The shared definition of one skill: the designer's timings, cooldown, mana
// cost, damage modifier, hit shape, flags, the effect modules it applies and
// the template of its runtime object. Concrete skills derive a definition
// class that adds its modules and shape values.
//
// A definition is checked once it has loaded: one that could not work (no
// runtime template, a hitbox without a shape or collider to match) is
// reported naming its file and field and switched off, so using it refuses
// instead of failing later in the middle of a fight.

#include "Hitbox/ColliderProperties.h"
#include "Skills/SkillEnums.h"
#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class DynamicSkill;
class EntityBase;
class JoystickBase;
class SkillBaseObjectPart;
class WeaponObjectPart;

class SkillBase : public engine::DataAsset {
 public:
  static void Describe(engine::TypeBuilder<SkillBase>& type);

  DamageOrder damageOrder = DamageOrder::High;
  StuntOrder stuntOrder = StuntOrder::High;
  engine::Ref<engine::Sprite> skill_icon;
  std::string skill_name;
  int skill_level_unlock = 0;
  bool isNormalComboAttack = false;
  bool isCanDestroyTree = false;
  bool isSkillAttachWithBody = true;
  bool isSkillWillDetach = false;
  bool isCastingSkill = false;
  float damage_modifier = 0.0f;
  bool isSkillCanUseWhenMove = false;
  bool isCanRotateWhenSkill = false;
  bool isHitContinuous = false;
  HitboxType hitboxType = HitboxType::None;
  float skill_cooldown = 0.0f;
  int skill_mana_cost = 0;
  bool is_custom_turn_off_particle = false;
  bool is_custom_time_start_hitbox = false;
  bool is_custom_end_skill_time = false;
  float delay_detach_time = 0.0f;
  float delay_start_useskill_time = 0.0f;
  float hitbox_end_time = 0.0f;
  float animation_fullEnd_time = 0.0f;
  float animation_end_time = 0.0f;
  float animation_delayFullEnd_time = 0.0f;
  float more_time_animation = 0.0f;
  float more_time_during_skill = 0.0f;
  float blend_out_time = 0.0f;
  engine::Ref<SkillBaseObjectPart> skill_holding_object;

  // The hit shape, built from the concrete class's values on first use and
  // the same object ever after; none for a skill without hitbox.
  virtual const ColliderProperties* GetColliderProperties() = 0;
  // A new array of the definition's effect modules in a fixed order.
  virtual std::vector<engine::Ref<SkillTypeBase_SO>> GetSkillTypes() const = 0;

  // Makes this user's runtime object from the template; null (after a
  // warning) for a switched-off definition or a missing user.
  SkillBaseObjectPart* InitSkillObject(EntityBase* user, JoystickBase* joystick, engine::Text* cooldownText,
                                       engine::GameObject* cooldownCover, WeaponObjectPart* weapon);

  // One use of `skill_object`: the check, one frame, the start. The caller
  // starts it on a component of its choice; a queued press needs the button.
  engine::Routine UseSkill(engine::Ref<SkillBaseObjectPart> skill_object, bool isPlayAnim, bool isCrossfade,
                           engine::Ref<DynamicSkill> player_skill_button);

  // Runs the design checks (called once the asset has loaded; tests and
  // definitions made in code call it again after changing fields).
  void OnEnable() override;
  void CheckDesign();
  bool IsSwitchedOff() const { return !switchOffReason_.empty(); }
  const std::string& SwitchOffReason() const { return switchOffReason_; }

 private:
  std::string switchOffReason_;
};

}  // namespace game
