/*
 * Runs a dash as two pushes, each with its own slowdown: a main one spent in DuringSkill and
 * EndingSkill, and a smaller one spent in DoMoretimeAnimation. UseSkill computes both at the
 * start, and FullEndSkill clears them together with the dashing flag. Derived classes supply the
 * user, the direction, the sound player and the moving module, and each step checks for a missing
 * module. The left or right side outlives a use, as PlayAnimation flips it for the next one.
 */
#include "Skills/Dash/DashObjectPartBase.h"

#include "EntityBase.h"
#include "Human/BasicBehaviour.h"
#include "Human/MoveBehaviour.h"
#include "Sound/PlayerSoundPlayer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

#include <tuple>

namespace game {

// The two slowdown rates are not registered; UseSkill computes them anew for each dash.
void DashObjectPartBase::Describe(engine::TypeBuilder<DashObjectPartBase>& type) {
  type.Base<SkillBaseObjectPart>()
      .Field("ground_dash", &DashObjectPartBase::ground_dash)
      .Field("air_dash", &DashObjectPartBase::air_dash)
      .Field("ground_dash_particle", &DashObjectPartBase::ground_dash_particle)
      .Field("air_dash_particle", &DashObjectPartBase::air_dash_particle)
      .Field("dash_force", &DashObjectPartBase::dash_force)
      .Field("bonus_dash_force", &DashObjectPartBase::bonus_dash_force)
      .Field("isAntiGravity", &DashObjectPartBase::isAntiGravity)
      .RuntimeState("isLeftDash", &DashObjectPartBase::isLeftDash)
      .RuntimeState("impact", &DashObjectPartBase::impact)
      .RuntimeState("bonus_impact", &DashObjectPartBase::bonus_impact);
}

// Left is odd and right is even, and water adds two: a right dash in water gives 4.
int DashObjectPartBase::DashSoundOrder(bool left, bool inWater) {
  if (left) return inWater ? 3 : 1;
  return inWater ? 4 : 2;
}

std::string_view DashObjectPartBase::DashState(bool left, bool cutRecovery) {
  if (cutRecovery) return left ? "dash2dash1" : "dash2dash2";
  return left ? "idle2dash1" : "idle2dash2";
}

void DashObjectPartBase::PlayAnimation(bool /*isCrossfade*/) {
  EntityBase* user = entityBase.Get();
  // The side is copied before the flip below, so sound and animation agree on this dash while the
  // member already names the next one. The flip happens even without a sound player or animator.
  const bool left = isLeftDash;
  if (PlayerSoundPlayer* sounds = DashSoundPlayer()) {
    sounds->PlayDashSound(DashSoundOrder(left, user && user->InWater), GetTransform().GetPosition());
  }
  isLeftDash = !isLeftDash;
  engine::Animator* animator = user ? user->animator.Get() : nullptr;
  if (animator && animator->GetRuntimeAnimatorController()) {
    animator->Play(DashState(left, IsJustCancelDelayAnimation));
  }
}

void DashObjectPartBase::PlayParticle() { StartCoroutine(PlayParticleNextFrame(CurrentUse())); }

engine::Routine DashObjectPartBase::PlayParticleNextFrame(SkillUseToken token) {
  // Whether the user is grounded is read one frame after the call, and that answer picks the
  // ground or the air effect. The token stops a dash that ended meanwhile from showing its effect.
  co_await engine::NextFrame();
  EntityBase* user = entityBase.Get();
  if (!IsCurrentUse(token) || !user) co_return;
  const BasicBehaviour* manager = user->basicBehavior.Get();
  const bool grounded = manager && manager->isGrounded;
  engine::Transform* anchor = grounded ? ground_dash.Get() : air_dash.Get();
  engine::ParticleSystem* effect = grounded ? ground_dash_particle.Get() : air_dash_particle.Get();
  if (anchor) {
    anchor->SetPosition(user->GetTransform().GetLocalPosition());
    anchor->SetLocalRotation(user->GetTransform().GetLocalRotation());
  }
  if (effect) effect->Play();
}

void DashObjectPartBase::UseSkill() {
  EntityBase* user = entityBase.Get();
  const MovingSkill_SO* moving = Moving();
  // All of these are checked before the flag is set, so a dash that cannot move its user does not
  // mark it as dashing.
  if (!user || !HasDashUser() || !moving || !shared_skill_base) return;
  SetDashing(true);
  // A carried push cut short by a second jump leaves a frame on its timer.
  bonus_skill_timer = 0.0f;
  const engine::Vector3 direction = DashDirection();
  // The returned rate belongs to this push and its duration: the main push is given
  // animation_fullEnd_time, the carried one below more_time_animation. DuringMoving later needs
  // the matching pair.
  std::tie(impact, speedDecrease) =
      moving->AddDashImpact(user, direction, dash_force, impact, shared_skill_base->animation_fullEnd_time, true);
  std::tie(bonus_impact, speedBonusDecrease) = moving->AddDashImpact(user, direction, bonus_dash_force, bonus_impact,
                                                                     shared_skill_base->more_time_animation, true);
  // Only the main push starts the movement; the bonus push waits for DoMoretimeAnimation.
  moving->StartMoving(user, impact, true, isAntiGravity, true);
}

void DashObjectPartBase::DuringSkill(float deltaTime) {
  if (const MovingSkill_SO* moving = Moving()) {
    impact = moving->DuringMoving(entityBase.Get(), impact, speedDecrease, deltaTime, vertical_speed, true);
  }
}

// The ending phase goes on slowing the same push, so the motion does not break off between the
// phases.
void DashObjectPartBase::EndingSkill(float deltaTime) { DuringSkill(deltaTime); }

void DashObjectPartBase::DoMoretimeAnimation(float deltaTime) {
  EntityBase* user = entityBase.Get();
  const MoveBehaviour* move = user ? user->moveBehaviour.Get() : nullptr;
  // Adding the whole more_time_animation takes the timer to at least its end, however much had
  // passed: with a length of 0.5, a timer at 0.2 becomes 0.7. The early return leaves out this
  // frame's push.
  if (move && move->jump_count > 1) {
    // The second jump ends the carried push at once.
    if (shared_skill_base) bonus_skill_timer += shared_skill_base->more_time_animation;
    CancelOrDoneSkill();
    return;
  }
  if (const MovingSkill_SO* moving = Moving()) {
    bonus_impact = moving->DuringMoving(user, bonus_impact, speedBonusDecrease, deltaTime, vertical_speed, true);
  }
}

void DashObjectPartBase::EndSkill() {
  if (const MovingSkill_SO* moving = Moving()) moving->EndMoving(entityBase.Get(), true, isAntiGravity);
}

void DashObjectPartBase::FullEndSkill() {
  SkillBaseObjectPart::FullEndSkill();
  if (HasDashUser()) SetDashing(false);
  // AddDashImpact is handed the old pushes, so they are cleared here to keep a finished dash from
  // feeding into the next one.
  impact = {0, 0, 0};
  bonus_impact = {0, 0, 0};
  if (const MovingSkill_SO* moving = Moving()) moving->FullEndMoving(entityBase.Get());
}

}  // namespace game
