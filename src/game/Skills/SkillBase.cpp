/*
 * Checks a skill's definition, clones its runtime object for a user and starts single uses of that
 * clone. OnEnable runs CheckDesign, which leaves switchOffReason_ either empty or filled, and
 * InitSkillObject refuses while it is filled. The definition is shared, so what changes during a
 * use lives on the clone, which keeps a reference back to it. UseSkill checks in one frame and
 * starts in the next, comparing use tokens to notice a start in between.
 */
#include "Skills/SkillBase.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "Hitbox/HitboxCollider.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Particle/UncommonParticleObject.h"
#include "Skills/SubSkillObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Sprite.h"

namespace game {

// AtLeast bounds the field named just before it. The cooldown, both delay times and
// hitbox_end_time therefore have no lower bound here; a hitbox_end_time of zero or less makes the
// runtime object derive the length of the hit window from other timings.
void SkillBase::Describe(engine::TypeBuilder<SkillBase>& type) {
  type.Field("damageOrder", &SkillBase::damageOrder)
      .Field("stuntOrder", &SkillBase::stuntOrder)
      .Field("skill_icon", &SkillBase::skill_icon)
      .Field("skill_name", &SkillBase::skill_name)
      .Field("skill_level_unlock", &SkillBase::skill_level_unlock)
      .AtLeast(0)
      .Field("isNormalComboAttack", &SkillBase::isNormalComboAttack)
      .Field("isCanDestroyTree", &SkillBase::isCanDestroyTree)
      .Field("isSkillAttachWithBody", &SkillBase::isSkillAttachWithBody)
      .Field("isSkillWillDetach", &SkillBase::isSkillWillDetach)
      .Field("isCastingSkill", &SkillBase::isCastingSkill)
      .Field("damage_modifier", &SkillBase::damage_modifier)
      .AtLeast(0.0)
      .Field("isSkillCanUseWhenMove", &SkillBase::isSkillCanUseWhenMove)
      .Field("isCanRotateWhenSkill", &SkillBase::isCanRotateWhenSkill)
      .Field("isHitContinuous", &SkillBase::isHitContinuous)
      .Field("hitboxType", &SkillBase::hitboxType)
      .Field("skill_cooldown", &SkillBase::skill_cooldown)
      .Field("skill_mana_cost", &SkillBase::skill_mana_cost)
      .AtLeast(0)
      .Field("is_custom_turn_off_particle", &SkillBase::is_custom_turn_off_particle)
      .Field("is_custom_time_start_hitbox", &SkillBase::is_custom_time_start_hitbox)
      .Field("is_custom_end_skill_time", &SkillBase::is_custom_end_skill_time)
      .Field("delay_detach_time", &SkillBase::delay_detach_time)
      .Field("delay_start_useskill_time", &SkillBase::delay_start_useskill_time)
      .Field("hitbox_end_time", &SkillBase::hitbox_end_time)
      .Field("animation_fullEnd_time", &SkillBase::animation_fullEnd_time)
      .AtLeast(0.0)
      .Field("animation_end_time", &SkillBase::animation_end_time)
      .AtLeast(0.0)
      .Field("animation_delayFullEnd_time", &SkillBase::animation_delayFullEnd_time)
      .AtLeast(0.0)
      .Field("more_time_animation", &SkillBase::more_time_animation)
      .AtLeast(0.0)
      .Field("more_time_during_skill", &SkillBase::more_time_during_skill)
      .AtLeast(0.0)
      .Field("blend_out_time", &SkillBase::blend_out_time)
      .AtLeast(0.0)
      .Field("skill_holding_object", &SkillBase::skill_holding_object);
}

void SkillBase::OnEnable() { CheckDesign(); }

void SkillBase::CheckDesign() {
  const std::string where = "assets/" + AssetId() + ".json: skill '" + GetName() + "'";
  // Cleared first, so that running the checks again after a field was changed can switch the skill
  // back on.
  switchOffReason_.clear();
  // The text doubles as the off flag, since IsSwitchedOff only tests whether it is empty. The
  // checks below return as soon as they call this, so one run reports one fault and a second one
  // shows up only after the first is mended.
  auto switchOff = [&](const std::string& field, const std::string& what) {
    if (!switchOffReason_.empty()) return;
    switchOffReason_ = where + ", field '" + field + "': " + what + "; the skill is switched off";
    engine::Log::Error("{}", switchOffReason_);
  };

  // Timings out of order still run (the later phase is simply skipped), but
  // are almost always a slip of the designer's.
  if (animation_end_time > animation_fullEnd_time || animation_fullEnd_time > animation_delayFullEnd_time) {
    // Equal times pass. Times of 1.2, 1.0 and 1.5 warn because 1.2 exceeds 1.0, but the skill
    // stays on.
    engine::Log::Warning(
        "{}: animation_end_time {} <= animation_fullEnd_time {} <= animation_delayFullEnd_time {} does not hold", where,
        animation_end_time, animation_fullEnd_time, animation_delayFullEnd_time);
  }

  SkillBaseObjectPart* runtime = skill_holding_object.Get();
  if (!runtime) return switchOff("skill_holding_object", "no runtime template");
  engine::GameObject& holder = runtime->GetGameObject();
  // Init on the runtime object passes over an empty slot, but here a gap already switches the
  // skill off, and the message gives its index counted from 0.
  for (size_t i = 0; i < runtime->skill_particle_array.size(); ++i) {
    if (!runtime->skill_particle_array[i]) {
      return switchOff("skill_holding_object",
                       "template '" + holder.GetName() + "' particle " + std::to_string(i) + " is missing");
    }
  }
  for (size_t i = 0; i < runtime->sub_skills.size(); ++i) {
    const SubSkillObjectPart* part = runtime->sub_skills[i].Get();
    const std::string which = "template '" + holder.GetName() + "' sub-skill part " + std::to_string(i);
    if (!part) return switchOff("skill_holding_object", which + " is missing");
    for (size_t p = 0; p < part->skill_particle_array.size(); ++p) {
      if (!part->skill_particle_array[p]) {
        return switchOff("skill_holding_object", which + " particle " + std::to_string(p) + " is missing");
      }
    }
  }
  {
    // An empty module slot is passed over, while a filled one can veto the whole skill by
    // returning a text from MissingNeed.
    const std::vector<engine::Ref<SkillTypeBase_SO>> modules = GetSkillTypes();
    for (const auto& module : modules) {
      if (!module) continue;
      const std::string missing = module->MissingNeed();
      if (!missing.empty()) return switchOff("modules", "module '" + module->GetName() + "': " + missing);
    }
  }
  // A template without a HitboxCollider needs neither shape nor collider, so its hitboxType is not
  // looked at.
  if (!holder.GetComponent<HitboxCollider>()) return;
  // Fetched here but judged after the switch, so a wrong hitboxType or a missing collider is
  // reported ahead of missing shape values.
  const ColliderProperties* shape = GetColliderProperties();
  switch (hitboxType) {
    case HitboxType::None:
      return switchOff("hitboxType", "the template carries a hitbox but the skill declares no hit shape");
    case HitboxType::Box:
      if (!holder.GetComponent<engine::BoxCollider>())
        return switchOff("hitboxType", "Box, but template '" + holder.GetName() + "' has no BoxCollider");
      break;
    case HitboxType::Sphere:
      if (!holder.GetComponent<engine::SphereCollider>())
        return switchOff("hitboxType", "Sphere, but template '" + holder.GetName() + "' has no SphereCollider");
      break;
    case HitboxType::Capsule:
      if (!holder.GetComponent<engine::CapsuleCollider>())
        return switchOff("hitboxType", "Capsule, but template '" + holder.GetName() + "' has no CapsuleCollider");
      break;
  }
  if (!shape) return switchOff("hitboxType", "the skill's class gives no shape values for its hitbox");
}

SkillBaseObjectPart* SkillBase::InitSkillObject(EntityBase* user, JoystickBase* joystick, engine::Text* cooldownText,
                                                engine::GameObject* cooldownCover, WeaponObjectPart* weapon) {
  if (IsSwitchedOff()) {
    engine::Log::Warning("skill '{}' is switched off; no runtime object made ({})", GetName(), switchOffReason_);
    return nullptr;
  }
  if (!user) {
    engine::Log::Warning("skill '{}': InitSkillObject without a user; no runtime object made", GetName());
    return nullptr;
  }
  // The template reference is followed without a test. That relies on CheckDesign having run since
  // the field last changed, because an empty reference switches the skill off and the method has
  // then already returned.
  SkillBaseObjectPart* made = engine::InstantiateAs<SkillBaseObjectPart>(skill_holding_object->GetGameObject());
  if (!made) {
    engine::Log::Error("skill '{}': its runtime template could not be instantiated", GetName());
    return nullptr;
  }
  // The clone joins the active scene, which at a scene's first frame may
  // still be the start-up scene about to unload: the runtime object lives in
  // its user's scene, and goes when its user does.
  engine::GameObject& madeObject = made->GetGameObject();
  // A user that is in no scene leaves the clone where it was made.
  if (engine::Scene* scene = user->GetGameObject().GetScene(); scene && madeObject.GetScene() != scene)
    engine::World::Current().MoveToScene(madeObject, *scene);
  // Init answers null only without a definition or a user. Both are ruled out by now, so the
  // caller gets the clone itself.
  return made->Init(this, weapon, user, joystick, cooldownText, cooldownCover);
}

// The references are taken by value so that they live in the routine across its wait. The skill
// object may be destroyed during that frame, which is why it is tested again afterwards.
engine::Routine SkillBase::UseSkill(engine::Ref<SkillBaseObjectPart> skill_object, bool isPlayAnim, bool isCrossfade,
                                    engine::Ref<DynamicSkill> player_skill_button) {
  if (!skill_object) co_return;
  // The routine may be stopped in its wait (its host switched off): the flag
  // AI users wait on must not stay set, so it is cleared however it ends.
  struct ClearsPendingStart {
    // Holds its own reference and tests it, because the object may be gone by the time the routine
    // is torn down.
    engine::Ref<SkillBaseObjectPart> skill;
    ~ClearsPendingStart() {
      if (skill) skill->isEndCoroutineUseSkill = true;
    }
  } pending{skill_object};
  // Set only once the guard above exists, so that the early exits below, a refused check included,
  // turn it back to true.
  skill_object->isEndCoroutineUseSkill = false;
  if (!skill_object->CheckCanUseSkill(player_skill_button.Get())) co_return;
  // Taken before the wait, so that a start during that frame shows up as a different token.
  const SkillUseToken checked = skill_object->CurrentUse();
  co_await engine::NextFrame();
  if (!skill_object) co_return;
  // The frame between check and start may have put the weapon away, or
  // started this skill from another press: that start wins and this one is
  // dropped, so one press never starts two uses.
  if (!skill_object->IsActiveAndEnabled() || !skill_object->IsCurrentUse(checked)) co_return;
  // No wait lies between the token test and these two calls, so no other routine can start the
  // skill in between. The UseSkill called here is the object's own method, not this routine again.
  skill_object->BeforeUseSkill(isPlayAnim, isCrossfade);
  skill_object->UseSkill();
}

}  // namespace game
