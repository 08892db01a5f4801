// Creation, the hitbox, the derived values and the use token of a runtime
// skill. The life of one use is in SkillBaseObjectPartUse.cpp.
#include "Skills/SkillBaseObjectPart.h"

#include "EntityBase.h"
#include "HUD/JoystickBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Particle/UncommonParticleObject.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillArrowDirection.h"
#include "Skills/SubSkillObjectPart.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"

namespace game {

void SkillBaseObjectPart::Describe(engine::TypeBuilder<SkillBaseObjectPart>& type) {
  type.Field("skill_particle_array", &SkillBaseObjectPart::skill_particle_array)
      .Field("skill_parent_array", &SkillBaseObjectPart::skill_parent_array)
      .Field("sub_skills", &SkillBaseObjectPart::sub_skills)
      .RuntimeState("cooldown_timer", &SkillBaseObjectPart::cooldown_timer)
      .RuntimeState("mana_cost", &SkillBaseObjectPart::mana_cost);
}

// The order of the steps matters. The particles are cloned before InitParticle sees them, and the
// definition is stored before the hitbox and sub-skill steps, which read the hit shape through it.
// The hooks of step 7 run once hitbox, weapon and user are in place, but before the aim arrow is
// looked up.
SkillBaseObjectPart* SkillBaseObjectPart::Init(SkillBase* definition, WeaponObjectPart* owner, EntityBase* user,
                                               JoystickBase* joystick, engine::Text* cooldownText,
                                               engine::GameObject* cover) {
  if (!definition || !user) {
    engine::Log::Error("skill object '{}': Init needs a definition and a user; the skill stays off",
                       GetGameObject().GetName());
    return nullptr;
  }
  // 1.
  isEndCoroutineUseSkill = true;
  selfTransform = &GetTransform();
  // 2. The particles become this object's own instances.
  for (auto& particle : skill_particle_array) {
    if (!particle) continue;
    // The slot held the template's particle and now holds a copy under this transform, so
    // switching it later leaves the template alone. A failed copy leaves the slot null. Init
    // should run once per object, since a second run would clone the clones.
    engine::GameObject* made = engine::Instantiate(*particle, &GetTransform(), false);
    particle = made;
    if (!made) continue;
    // A copy with its pooled-effect component reports its own stop; a bare
    // one is simply parked, switched off.
    if (auto* effect = made->GetComponent<UncommonParticleObject>())
      effect->Init();
    else
      made->SetActive(false);
  }
  InitParticle();
  // 3.
  shared_skill_base = definition;
  // Copied, so that CheckCDandMana compares against this object's own number and not the shared
  // definition's.
  mana_cost = definition->skill_mana_cost;
  weapon = owner;
  entityBase = user;
  skillJoystick = joystick;
  // One MovingSkill_SO among the modules is enough, and the flag is never set back to false here.
  for (const auto& module : definition->GetSkillTypes()) {
    if (dynamic_cast<MovingSkill_SO*>(module.Get())) isMovingSkill = true;
  }
  // 4.
  if (cooldownText) {
    // Text and cover go together: a cover passed without a text is ignored.
    skill_cd_uiText = cooldownText;
    cooldownText->GetGameObject().SetActive(false);
    cooldownCover = cover;
    if (cover) cover->SetActive(false);
  }
  // 5.
  if (HitboxCollider* own = GetGameObject().GetComponent<HitboxCollider>()) {
    hitbox = own;
    if (definition->isSkillAttachWithBody && own->hitboxTransform) {
      // Hung under the user so that the hit volume follows the body. Its local offset is kept and
      // now counts from the user.
      own->hitboxTransform->SetParent(&user->GetTransform(), false);
    }
    own->skill = this;
    // Needs hitbox and shared_skill_base set above: it reads the shape through the definition and
    // ends by closing the hitbox.
    ResizeHitbox();
  }
  // 6.
  for (size_t i = 0; i < sub_skills.size(); ++i) {
    SubSkillObjectPart* part = sub_skills[i].Get();
    if (!part) continue;
    // A part that answers false takes over the main skill's hit type and shape, if the definition
    // has one.
    if (!part->InitSubSkillObjectPart(*this)) {
      if (const ColliderProperties* shape = GetColliderProperties()) part->MainResize(definition->hitboxType, *shape);
    }
    InitSubParticle(static_cast<int>(i));
  }
  // 7.
  ActionAfterInitSubSkillObjectPart();
  InitSkill();
  // 8.
  if (user->IsPlayer) {
    // The arrow is sought on the first child of Entity_transform, or of the user's own transform
    // when that is not set.
    engine::Transform* body = user->Entity_transform ? user->Entity_transform.Get() : &user->GetTransform();
    engine::Transform* first = body->GetChild(0);
    skillArrow = first ? first->GetGameObject().GetComponent<SkillArrowDirection>() : nullptr;
    if (skillArrow) {
      skillArrow->GetGameObject().SetActive(false);
    } else {
      engine::Log::Warning("skill '{}': the player '{}' has no aim arrow on the first child; skills aim unseen",
                           definition->GetName(), user->GetGameObject().GetName());
    }
  }
  // 9.
  SetUniqueSkillBase();
  return this;
}

EntityBase* SkillBaseObjectPart::SourceObject() const { return entityBase.Get(); }

const ColliderProperties* SkillBaseObjectPart::GetColliderProperties() const {
  return shared_skill_base ? shared_skill_base->GetColliderProperties() : nullptr;
}

float SkillBaseObjectPart::GetRemainingFullEndTime() const {
  // Turns negative once the timer has passed the full end. A full end of 1.5 with the timer at 0.4
  // leaves 1.1, and with the timer at 2.0 it gives -0.5.
  return (shared_skill_base ? shared_skill_base->animation_fullEnd_time : 0.0f) - skill_timer;
}

bool SkillBaseObjectPart::GetIsSkillDone() const {
  // With extra time set, the main full end no longer counts as done; only IsFullEndMoreTime
  // decides.
  if (shared_skill_base && shared_skill_base->more_time_during_skill > 0.0f) return IsFullEndMoreTime;
  return isSkillFullEnd;
}

bool SkillBaseObjectPart::CheckCDandMana() const {
  // Mana equal to the cost is enough: 20 mana pays for a cost of 20. Without a user the answer is
  // false.
  return CheckCD() && entityBase && entityBase->CurrentMana() >= mana_cost;
}

bool SkillBaseObjectPart::SkillCall(EntityBase* target, const engine::Vector3& /*hit_pos*/, bool /*isEnterCollision*/,
                                    int /*sub_skill_order*/) {
  // Applies no effect here. It only answers whether a hit may count, which takes a target and a
  // use that is not done yet.
  return !GetIsSkillDone() && target != nullptr;
}

void SkillBaseObjectPart::FullEndCustomTime() {
  isEndedCustomTime = true;
  isEndDuringCustomTime = false;
}

// --- Hitbox ------------------------------------------------------------------

void SkillBaseObjectPart::ResizeHitbox() {
  const ColliderProperties* shape = GetColliderProperties();
  engine::GameObject& self = GetGameObject();
  // Cleared first, so that a missing shape or collider leaves it null and EnableHitbox then does
  // nothing.
  hitbox_collider = nullptr;
  if (shape) {
    switch (GetHitboxType()) {
      case HitboxType::Box:
        if (auto* box = self.GetComponent<engine::BoxCollider>()) {
          box->SetCenter(shape->Center);
          box->SetSize(shape->Size);
          hitbox_collider = box;
        }
        break;
      case HitboxType::Sphere:
        if (auto* sphere = self.GetComponent<engine::SphereCollider>()) {
          sphere->SetCenter(shape->Center);
          sphere->SetRadius(shape->Radius);
          hitbox_collider = sphere;
        }
        break;
      case HitboxType::Capsule:
        if (auto* capsule = self.GetComponent<engine::CapsuleCollider>()) {
          capsule->SetCenter(shape->Center);
          capsule->SetRadius(shape->Radius);
          capsule->SetHeight(shape->Height);
          capsule->SetDirection(static_cast<int>(shape->Direction));
          hitbox_collider = capsule;
        }
        break;
      case HitboxType::None:
        break;
    }
  }
  if (!hitbox_collider) {
    engine::Log::Warning("skill object '{}': no collider matches the hit shape; its hitbox never opens",
                         self.GetName());
  }
  // A collider left enabled in the template would otherwise be able to hit before the first use.
  DisableHitbox();
}

void SkillBaseObjectPart::EnableHitbox() {
  if (hitbox_collider) hitbox_collider->SetEnabled(true);
}

void SkillBaseObjectPart::DisableHitbox() {
  // The colliding list is emptied on every close, even when no collider matched the shape.
  if (hitbox) hitbox->ClearAllCollidingObjectList();
  if (hitbox_collider) hitbox_collider->SetEnabled(false);
}

engine::Routine SkillBaseObjectPart::DelayStartHitbox() {
  // Remembered before the wait. If another use has begun by the time it ends, the tokens differ
  // and this routine opens nothing.
  const SkillUseToken token = useToken_;
  co_await engine::WaitForSeconds(shared_skill_base ? shared_skill_base->delay_start_useskill_time : 0.0f);
  delayStartHitboxRoutine = {};
  if (!IsCurrentUse(token) || !shared_skill_base) co_return;
  EnableHitbox();
  const SkillBase& d = *shared_skill_base;
  // The length counts from the opening, not from the start of the use. A delay of 0.2 and a
  // hitbox_end_time of 0.5 keep it open from 0.2 to 0.7. With hitbox_end_time 0, a full end of 1.2
  // and 0.3 extra, it stays open for 1.5 seconds.
  const float open = d.hitbox_end_time > 0.0f ? d.hitbox_end_time : d.animation_fullEnd_time + d.more_time_during_skill;
  endHitboxRoutine = StartCoroutine(CloseHitboxAfter(open, token));
}

engine::Routine SkillBaseObjectPart::CloseHitboxAfter(float seconds, SkillUseToken /*token*/) {
  co_await engine::WaitForSeconds(seconds);
  endHitboxRoutine = {};
  // Closes whichever use it belongs to: a window never stays open.
  DisableHitbox();
}

engine::Routine SkillBaseObjectPart::ShortTimeHitbox(float short_time) {
  const SkillUseToken token = useToken_;
  EnableHitbox();
  co_await engine::WaitForSeconds(short_time);
  // Unlike CloseHitboxAfter, a late run leaves the hitbox alone, because a newer use may have
  // opened it for itself.
  if (IsCurrentUse(token)) DisableHitbox();
}

void SkillBaseObjectPart::InstantDisableHitBox() {
  // A running close routine means its window is open, so stopping it also means closing by hand
  // what it would have closed.
  if (endHitboxRoutine.IsRunning()) {
    StopCoroutine(endHitboxRoutine);
    endHitboxRoutine = {};
    DisableHitbox();
  }
  // A start still waiting has opened nothing, so stopping it is enough.
  if (delayStartHitboxRoutine.IsRunning()) {
    StopCoroutine(delayStartHitboxRoutine);
    delayStartHitboxRoutine = {};
  }
}

// --- Detaching ----------------------------------------------------------------

void SkillBaseObjectPart::ManualDetach() {
  engine::Transform& self = GetTransform();
  // The local pose must be read before the parent is dropped, since afterwards the same calls
  // would give values relative to the world. Call ManualEndDetach before detaching again: a second
  // detach in a row would store a null parent and lose the way back.
  _tempParent = self.GetParent();
  _originLocalPos = self.GetLocalPosition();
  _originLocalRot = self.GetLocalRotation();
  _originLocalScale = self.GetLocalScale();
  self.SetParent(nullptr, true);
}

void SkillBaseObjectPart::ManualEndDetach() {
  engine::Transform& self = GetTransform();
  // With no saved parent, as before the first detach, the object stays where it is.
  if (!_tempParent) return;
  self.SetParent(_tempParent.Get(), false);
  // Set after the parent, because the saved values are relative to it. This undoes whatever moved
  // the object while it was detached.
  self.SetLocalPosition(_originLocalPos);
  self.SetLocalRotation(_originLocalRot);
  self.SetLocalScale(_originLocalScale);
}

engine::Routine SkillBaseObjectPart::DelayDetachSkill(float _time) {
  const SkillUseToken token = useToken_;
  co_await engine::WaitForSeconds(_time);
  // After the full end the object would never be brought back.
  if (IsCurrentUse(token) && !isSkillFullEnd) ManualDetach();
}

// --- The use token --------------------------------------------------------------

engine::CoroutineHandle SkillBaseObjectPart::CallAfterInUse(float seconds, std::function<void()> call) {
  // Ties the call to the use running now. If the object is gone or another use has begun when the
  // time is up, the call is dropped without notice.
  const SkillUseToken token = useToken_;
  engine::Ref<SkillBaseObjectPart> self = this;
  return CallAfter(seconds, [self, token, call = std::move(call)] {
    if (self && self->IsCurrentUse(token)) call();
  });
}

void SkillBaseObjectPart::AnchorFirstParticle() {
  engine::GameObject* particle = skill_particle_array.empty() ? nullptr : skill_particle_array[0].Get();
  engine::Transform* anchor = skill_parent_array.empty() ? nullptr : skill_parent_array[0].Get();
  if (!particle || !anchor) return;
  // Keeps the particle's own local rotation and scale under the anchor; only its position is
  // zeroed.
  particle->GetTransform().SetParent(anchor, false);
  particle->GetTransform().SetLocalPosition({0, 0, 0});
}

void SkillBaseObjectPart::SetFirstParticleActive(bool on) {
  if (!skill_particle_array.empty() && skill_particle_array[0]) skill_particle_array[0]->SetActive(on);
}

void SkillBaseObjectPart::ShowFirstParticleAfter(float seconds) {
  // The callback holds the particle itself, not the slot, so it switches on the one that was first
  // when this was called. A new use before then cancels it.
  engine::Ref<engine::GameObject> particle = skill_particle_array.empty() ? nullptr : skill_particle_array[0];
  if (!particle) return;
  CallAfterInUse(seconds, [particle] {
    if (particle) particle->SetActive(true);
  });
}

void SkillBaseObjectPart::PlayWeaponAnimation(int number, bool isCrossfade) {
  // Without a weapon, its weaponBase or a user, nothing is played and nothing is reported.
  WeaponBase* kind = weapon ? weapon->weaponBase.Get() : nullptr;
  if (kind && entityBase) kind->PlayAnimationForSkill(*entityBase, number, isCrossfade);
}

int SkillBaseObjectPart::WeaponSkillDamage(float damage_modifier) const {
  // Without a weapon the damage is worked out from a weapon damage of 0.
  return DamageSkill_SO::SkillDamage(damage_modifier, weapon ? weapon->weaponCurrentDamage : 0);
}

}  // namespace game
