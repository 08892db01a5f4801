// The life of one use: the use check with its queue, the start, the
// per-frame phases, the full end and the recovery, cancelling, the cooldown
// and the aim.
#include "Skills/SkillBaseObjectPart.h"

#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Skills/SkillArrowDirection.h"
#include "_GameManagers/CreativeBuild.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

bool Flag(bool CreativeBuild::*flag) { return CreativeBuild::instance && (*CreativeBuild::instance).*flag; }

// Timers are sums of frame times in float; a mark counts as reached when the
// sum is within this of it, so 15 frames of 0.02 s do make 0.3 s.
constexpr float kTimerSlack = 1e-4f;
bool Reached(float timer, float mark) { return timer + kTimerSlack >= mark; }

}  // namespace

// --- The use check ---------------------------------------------------------------

bool SkillBaseObjectPart::CheckCanUseSkill(DynamicSkill* player_skill_button) {
  if (!entityBase || !shared_skill_base || shared_skill_base->IsSwitchedOff()) return false;
  EntityBase& user = *entityBase;
  const SkillBase& d = *shared_skill_base;
  if (cooldown_timer > 0.0f) return false;
  if (user.CurrentMana() < mana_cost) return false;

  SkillBaseObjectPart* playing = user.Entity_SBOP_Playing.Get();
  if (playing && playing->isSkillFullEnd) {
    // The playing skill is in its recovery: cut it short and start at once.
    CancelDelayAnimation();
    if (user.useSkillBehaviour) user.useSkillBehaviour->UseSkill(d.isSkillCanUseWhenMove);
    RotateArrow();
    return true;
  }
  // A user without a skill behaviour has no override rules: only an idle
  // user may start a skill that has fully ended.
  const bool accepted = user.useSkillBehaviour
                            ? user.useSkillBehaviour->CanUseSkill(user, isSkillFullEnd, playing, *this)
                            : isSkillFullEnd && !playing;
  if (accepted) {
    RotateArrow();
    return true;
  }

  if (player_skill_button && user.Queue_Next_Skill_Play.Get() != player_skill_button) {
    bool queue = false;
    if (d.blend_out_time != 0.0f) {
      queue = Reached(skill_timer, d.blend_out_time);
    } else if (playing) {
      queue = playing->GetRemainingFullEndTime() < kQueueWindow;
    }
    if (queue) user.Queue_Next_Skill_Play = player_skill_button;
  }
  HideArrow();
  return false;
}

// --- The start -------------------------------------------------------------------

void SkillBaseObjectPart::BeforeUseSkill(bool isPlayAnim, bool isCrossfade) {
  if (!entityBase || !shared_skill_base) return;
  EntityBase& user = *entityBase;
  const SkillBase& d = *shared_skill_base;
  ++useToken_;
  ++useSerial_;
  // A window still open from the last use would close this one early.
  InstantDisableHitBox();

  SetEndSkillAnimation(false);
  if (isPlayAnim) PlayAnimation(isCrossfade);
  PlayParticle();

  IsJustCancelDelayAnimation = false;
  user.Queue_Next_Skill_Play = nullptr;

  isSkillStart = true;
  isSkillEnd = isSkillFullEnd = isCancelAnim = isStartBonusTime = IsFullEndMoreTime = false;
  user.Entity_SBOP_Playing = this;

  if (d.delay_start_useskill_time > 0.0f && !d.is_custom_time_start_hitbox) {
    delayStartHitboxRoutine = StartCoroutine(DelayStartHitbox());
  }
  if (skillArrow) {
    skillArrow->ForwardRotation();
    skillArrow->GetGameObject().SetActive(false);
  }
  user.StopRestore();
  ConsumeManaWhenUseSkill();
  if (!d.isCastingSkill && d.skill_cooldown > 0.0f) {
    cooldown_timer = CooldownSeconds();
    StartCooldown();
  }
  if (d.isSkillWillDetach) StartCoroutine(DelayDetachSkill(d.delay_detach_time));
}

void SkillBaseObjectPart::ConsumeManaWhenUseSkill() {
  if (!entityBase) return;
  if (entityBase->_manaBar && !Flag(&CreativeBuild::isNoMana)) entityBase->ChangeCurrentMana(-mana_cost);
}

float SkillBaseObjectPart::CooldownSeconds() const {
  const bool player = entityBase && entityBase->IsPlayer;
  if (player && Flag(&CreativeBuild::isNoCooldown)) return kNoCooldownSeconds;
  return shared_skill_base ? shared_skill_base->skill_cooldown : 0.0f;
}

// --- Per frame -------------------------------------------------------------------

void SkillBaseObjectPart::Update() {
  if (!shared_skill_base) return;
  const SkillBase& d = *shared_skill_base;
  const float dt = GlobalVariables::deltaTime;

  if (isSkillStart) {
    if (isStartBonusTime) {
      if (Reached(bonus_skill_timer, d.more_time_animation)) {
        AfterCancelAnimation();
      } else {
        DoMoretimeAnimation(dt);
        bonus_skill_timer += dt;
      }
      return;
    }
    if (Reached(skill_timer, d.animation_fullEnd_time)) {
      if (!isSkillFullEnd) {
        FullEndSkill();
        TellSkillEnded();
      }
      if (!Reached(skill_timer, d.animation_delayFullEnd_time)) {
        skill_timer += dt;
      } else {
        FullEndDelaySkill();
      }
    } else if (!Reached(skill_timer, d.animation_end_time)) {
      DuringSkill(dt);
      skill_timer += dt;
      if (Reached(skill_timer, d.animation_end_time)) {
        isSkillEnd = true;
        EndSkill();
        TellSkillEnded();
      }
    } else {
      EndingSkill(dt);
      skill_timer += dt;
    }
  }

  if (!isSkillStart && more_time_during_timer > 0.0f) {
    MoreTimeDuring();
    more_time_during_timer -= dt;
    if (more_time_during_timer <= kTimerSlack) FullEndMoreTimeDuring();
  }

  if (d.is_custom_end_skill_time) {
    if (!isEndedCustomTime) DuringCustomTime(dt);
    if (isEndDuringCustomTime) FullEndCustomTime();
  }

  SkillUpdate(dt);
}

// --- Full end and release --------------------------------------------------------

void SkillBaseObjectPart::FullEndSkill() {
  if (!shared_skill_base) return;
  const SkillBase& d = *shared_skill_base;
  if (d.is_custom_end_skill_time && !isEndedCustomTime) return;
  isSkillFullEnd = true;

  if (d.isCastingSkill) {
    if (d.skill_cooldown > 0.0f) {
      cooldown_timer = CooldownSeconds();
      StartCooldown();
    }
    HideArrow();
  }
  if (entityBase && !entityBase->isInCombat) entityBase->StartRestore();

  // Armed before the queued press starts: that start may interrupt this
  // skill, and the interruption's end of the after-phase must stand.
  more_time_during_timer = d.more_time_during_skill;
  // A use may reach its full end more than once (a cancel after the full
  // end); the press queued during it still starts only one use.
  DynamicSkill* queued = entityBase ? entityBase->Queue_Next_Skill_Play.Get() : nullptr;
  if (queued && queued->skill_base && queueFiredForUse_ != useSerial_) {
    queueFiredForUse_ = useSerial_;
    queued->StartCoroutine(queued->skill_base->UseSkill(queued->skill_SKOP, true, queued->IsNormalAttack, nullptr));
  }

  if (more_time_during_timer <= 0.0f && !d.is_custom_turn_off_particle) {
    for (const auto& particle : skill_particle_array) {
      if (particle) particle->SetActive(false);
    }
  }
  if (d.isSkillWillDetach) ManualEndDetach();
}

void SkillBaseObjectPart::FullEndDelaySkill() {
  IsJustCancelDelayAnimation = false;
  if (entityBase) entityBase->Entity_SBOP_Playing = nullptr;
  isSkillStart = false;
  skill_timer = 0.0f;
  SetEndSkillAnimation(true);
}

// --- Cancelling ------------------------------------------------------------------

void SkillBaseObjectPart::CancelAnimation() {
  if (!shared_skill_base) return;
  const SkillBase& d = *shared_skill_base;
  if (!isSkillEnd && !d.isSkillCanUseWhenMove) return;
  // Whatever the cancelled use left scheduled is not to run.
  ++useToken_;
  if (d.more_time_animation > 0.0f) isStartBonusTime = true;
  if (entityBase && entityBase->moveBehaviour) entityBase->moveBehaviour->isAntiGravity = false;
  isCancelAnim = true;
  SetEndSkillAnimation(true);
  InstantDisableHitBox();
}

void SkillBaseObjectPart::AfterCancelAnimation() {
  if (!shared_skill_base) return;
  const SkillBase& d = *shared_skill_base;
  if (!Reached(bonus_skill_timer, d.more_time_animation)) return;
  const bool cancelled = isCancelAnim;
  // A custom phase would hold the full end back with nothing left to retry
  // it once the use is released: a cancel ends that phase too.
  if (cancelled && d.is_custom_end_skill_time && !isEndedCustomTime) FullEndCustomTime();
  FullEndSkill();
  isSkillStart = isStartBonusTime = isCancelAnim = false;
  if (entityBase) {
    entityBase->Entity_SBOP_Playing = nullptr;
    if (entityBase->animator) entityBase->animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, 0.0f);
  }
  skill_timer = 0.0f;
  bonus_skill_timer = 0.0f;
  // A cancelled use keeps no after-phase: its hits and damage over time stop.
  if (cancelled) {
    more_time_during_timer = 0.0f;
    FullEndMoreTimeDuring();
  }
}

void SkillBaseObjectPart::CancelDelayAnimation() {
  if (!isSkillFullEnd) return;
  IsJustCancelDelayAnimation = true;
  if (entityBase) entityBase->Entity_SBOP_Playing = nullptr;
  isSkillStart = false;
  skill_timer = 0.0f;
  SetEndSkillAnimation(true);
}

void SkillBaseObjectPart::CancelOrDoneSkill() {
  isSkillEnd = true;
  EndSkill();
  TellSkillEnded();
  CancelAnimation();
  AfterCancelAnimation();
  more_time_during_timer = 0.0f;
  FullEndMoreTimeDuring();
}

void SkillBaseObjectPart::AbandonUse() {
  const bool running = isSkillStart || !isSkillFullEnd || isStartBonusTime || more_time_during_timer > 0.0f;
  if (!running) return;
  ++useToken_;
  InstantDisableHitBox();
  DisableHitbox();
  const bool wasEnded = isSkillEnd;
  isSkillEnd = isSkillFullEnd = true;
  if (!wasEnded) TellSkillEnded();
  isSkillStart = isStartBonusTime = isCancelAnim = false;
  skill_timer = bonus_skill_timer = 0.0f;
  isEndedCustomTime = true;
  isEndDuringCustomTime = false;
  more_time_during_timer = 0.0f;
  FullEndMoreTimeDuring();
  if (entityBase && entityBase->Entity_SBOP_Playing.Get() == this) entityBase->Entity_SBOP_Playing = nullptr;
  SetEndSkillAnimation(true);
}

// --- Lifecycle -------------------------------------------------------------------

void SkillBaseObjectPart::OnEnable() {
  // Deactivation stopped a running cooldown; it goes on from where it was.
  if (cooldown_timer > 0.0f && !cooldownRoutine.IsRunning() && shared_skill_base) StartCooldown();
}

void SkillBaseObjectPart::OnDisable() {
  // Put away mid-use (the weapon's object switched off): nothing of this use
  // may run on, and the user must not stay held by it.
  AbandonUse();
}

// --- Cooldown --------------------------------------------------------------------

void SkillBaseObjectPart::SetSkillMaxCooldown() {
  if (cooldownRoutine.IsRunning() || !shared_skill_base) return;
  cooldown_timer = shared_skill_base->skill_cooldown;
  StartCooldown();
}

void SkillBaseObjectPart::SetSkillMoreCooldown(float seconds) {
  if (cooldownRoutine.IsRunning()) return;
  cooldown_timer = seconds;
  StartCooldown();
}

void SkillBaseObjectPart::StartCooldown() {
  if (cooldownRoutine.IsRunning() || !GetGameObject().ActiveInHierarchy()) return;
  if (skill_cd_uiText) {
    if (is_can_display_cd) WriteCooldownText(cooldown_timer);
    if (!Flag(&CreativeBuild::isHideUIOutside)) {
      skill_cd_uiText->GetGameObject().SetActive(true);
      if (cooldownCover) cooldownCover->SetActive(true);
    }
  }
  cooldownRoutine = StartCoroutine(CooldownRoutine());
}

void SkillBaseObjectPart::WriteCooldownText(float seconds) {
  if (!skill_cd_uiText) return;
  skill_cd_uiText->SetText(seconds >= 1.0f ? fmt::format("{:.0f}", seconds) : fmt::format("{:.1f}", seconds));
}

engine::Routine SkillBaseObjectPart::CooldownRoutine() {
  // Ticks sit on a grid of 0.1 s from the start, so the cooldown lasts the
  // same game time at every frame length; a long frame runs the ticks it
  // covered.
  double nextTick = engine::Time::GameTime() + kCooldownTick;
  while (cooldown_timer > 0.0f) {
    co_await engine::WaitForSeconds(static_cast<float>(nextTick - engine::Time::GameTime()));
    while (cooldown_timer > 0.0f && engine::Time::GameTime() + 1e-6 >= nextTick) {
      nextTick += kCooldownTick;
      if (skill_cd_uiText && is_can_display_cd) {
        if (cooldown_timer < kCooldownTick - kTimerSlack) {
          skill_cd_uiText->SetText("");
        } else {
          WriteCooldownText(cooldown_timer);
        }
      }
      cooldown_timer -= kCooldownTick;
      // Tenths subtracted in float leave crumbs; one would cost a whole tick.
      if (cooldown_timer < kTimerSlack) cooldown_timer = 0.0f;
    }
  }
  if (skill_cd_uiText && isSkillDisplaying) {
    skill_cd_uiText->GetGameObject().SetActive(false);
    if (cooldownCover) cooldownCover->SetActive(false);
  }
  cooldownRoutine = {};
}

// --- Aim -------------------------------------------------------------------------

void SkillBaseObjectPart::RotateArrow() {
  if (!shared_skill_base || !entityBase) return;
  const SkillBase& d = *shared_skill_base;
  if (!d.isCastingSkill && isSkillStart && !isSkillFullEnd) return;
  if (cooldown_timer > 0.0f) return;
  EntityBase& user = *entityBase;
  if (!user.IsPlayer) return;
  if (!d.isCastingSkill && user.CurrentMana() < mana_cost) return;

  if (skillArrow) skillArrow->GetGameObject().SetActive(true);
  const engine::Vector2 stick = skillJoystick ? skillJoystick->Direction() : engine::Vector2{0, 0};
  if (std::sqrt(stick.x * stick.x + stick.y * stick.y) >= kArrowDeadZone) {
    engine::Vector3 view = GlobalVariables::mainCameraTransform ? GlobalVariables::mainCameraTransform->Forward()
                                                                : user.GetTransform().Forward();
    view.y = 0.0f;
    const float length = std::sqrt(view.x * view.x + view.z * view.z);
    forward = length > 1e-5f ? engine::Vector3{view.x / length, 0.0f, view.z / length} : engine::Vector3{0, 0, 0};
    right = engine::Vector3{forward.z, 0.0f, -forward.x};
    const engine::Vector3 aimed = forward * stick.y + right * stick.x;
    // A camera looking straight down gives the stick no ground direction:
    // such an aim goes where the user faces, never along a zero vector.
    if (std::sqrt(aimed.x * aimed.x + aimed.z * aimed.z) > 1e-5f) {
      arrow_skill_direction = aimed;
      if (skillArrow) skillArrow->ChangeRotation(arrow_skill_direction);
      return;
    }
  }
  // Aiming at the orbit camera's locked target joins this with the camera
  // code; until then an unaimed press goes where the user faces.
  arrow_skill_direction = user.GetTransform().Forward();
  if (skillArrow) skillArrow->ForwardRotation();
}

void SkillBaseObjectPart::HideArrow() {
  if (skillArrow) skillArrow->GetGameObject().SetActive(false);
}

void SkillBaseObjectPart::SetEndSkillAnimation(bool value) {
  if (entityBase && entityBase->animator) entityBase->animator->SetBool(GlobalAnimIDs::GetParamIDEndSkill, value);
}

void SkillBaseObjectPart::TellSkillEnded() {
  if (entityBase && entityBase->useSkillBehaviour) entityBase->useSkillBehaviour->EndSkill(IsCanUseWhenMoving());
}

}  // namespace game
