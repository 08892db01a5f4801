#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"

#include "Human/Player/PlayerCharacter.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "EntityBase.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

// Ticks fall on a grid from the first one, so how many have fallen after a
// given game time does not depend on the frame length.
constexpr double kTickSlack = 1e-4;

}  // namespace

void DamagePerSecondSkill_SO::DamagePerSecond(SkillBaseObjectPart* damageSkill, DamageSkill_SO* damageType,
                                              const engine::Vector3& first_hit_pos, const std::string& key,
                                              bool isEnterCollision, EntityBase* source, EntityBase* target,
                                              const engine::Vector3& offset_hit_pos, float damage, float per_seconds,
                                              const engine::Vector3& arrow_skill_direction, SkillBaseObjectPart* skill,
                                              int _hit_soundID, const engine::Vector3& _pos, bool _isDamageKnockback,
                                              float _knocback_force, bool isCanLastHit, float damageLastHit) const {
  if (!target) return;
  if (!isEnterCollision) {
    TargetExitCollision(target, key);
    return;
  }
  if (target->Entity_routines_dict.contains(key)) return;
  engine::CoroutineHandle handle = target->StartCoroutine(
      DamageEntityPersecond(damageSkill, damageType, first_hit_pos, key, source, target, offset_hit_pos, damage,
                            per_seconds, arrow_skill_direction, skill, _hit_soundID, _pos, _isDamageKnockback,
                            _knocback_force, isCanLastHit, damageLastHit));
  // The first step runs inside the start and may already have ended it.
  if (handle.IsRunning()) target->Entity_routines_dict[key] = handle;
}

engine::Routine DamagePerSecondSkill_SO::DamageEntityPersecond(
    engine::Ref<SkillBaseObjectPart> damageSkill, engine::Ref<DamageSkill_SO> damageType,
    engine::Vector3 /*first_hit_pos*/, std::string key, engine::Ref<EntityBase> source, engine::Ref<EntityBase> target,
    engine::Vector3 offset_hit_pos, float damage, float per_seconds, engine::Vector3 arrow_skill_direction,
    engine::Ref<SkillBaseObjectPart> skill, int _hit_soundID, engine::Vector3 _pos, bool _isDamageKnockback,
    float _knocback_force, bool isCanLastHit, float damageLastHit) const {
  const float base_damage = damage;
  float accumulated = damage;
  bool is_left = false;
  const bool is_update_pos = _pos.SqrMagnitude() < 1e-10f;
  // The use that started the damage: a cancel or a new use of the skill ends
  // it as surely as the skill's own end.
  const SkillUseToken use = skill ? skill->CurrentUse() : 0;
  double due = engine::Time::GameTime();
  // An attacker that is gone ends its damage over time without a last hit:
  // nobody is left to be credited with it.
  const bool hadSource = static_cast<bool>(source);

  while (true) {
    if (!target) co_return;
    if (hadSource && !source) {
      target->Entity_routines_dict.erase(key);
      co_return;
    }
    const bool done = !skill || !skill->IsCurrentUse(use) || skill->GetIsSkillDone();
    if (done) {
      if (isCanLastHit && damageType) {
        damageType->DamageTarget(damageSkill.Get(), DamageSide::Right,
                                 target->GetTransform().GetPosition() + offset_hit_pos, true, source.Get(),
                                 target.Get(), static_cast<int>(damageLastHit), arrow_skill_direction,
                                 _isDamageKnockback, _knocback_force);
      }
      // The key is this routine's while it runs: no other could start.
      if (target) target->Entity_routines_dict.erase(key);
      co_return;
    }
    if (accumulated > -1.0f && accumulated < 1.0f) accumulated += base_damage;
    if (accumulated >= 1.0f || accumulated <= -1.0f) {
      if (source && source->IsPlayer && _hit_soundID != -1) {
        // Without position updates the sound stays where the first tick was.
        if (is_update_pos) _pos = target->GetTransform().GetPosition();
        if (auto* player = dynamic_cast<PlayerCharacter*>(source.Get())) {
          if (PlayerHitSoundPlayer* hits = player->player_hit_sound_player.Get())
            hits->PlayPlayerHitAudio(_hit_soundID, _pos);
        }
      }
      if (damageType) {
        damageType->DamageTarget(damageSkill.Get(), is_left ? DamageSide::Left : DamageSide::Right,
                                 target->GetTransform().GetPosition() + offset_hit_pos, true, source.Get(),
                                 target.Get(), static_cast<int>(accumulated), arrow_skill_direction, _isDamageKnockback,
                                 _knocback_force);
      }
      is_left = !is_left;
      accumulated = 0.0f;
    }
    if (per_seconds <= 0.0f) {
      co_await engine::NextFrame();
      continue;
    }
    due += per_seconds;
    const double wait = due - engine::Time::GameTime();
    if (wait > kTickSlack) co_await engine::WaitForSeconds(static_cast<float>(wait - kTickSlack));
  }
}

void DamagePerSecondSkill_SO::TargetExitCollision(EntityBase* target, const std::string& key) const {
  if (!target) return;
  auto it = target->Entity_routines_dict.find(key);
  if (it == target->Entity_routines_dict.end()) return;
  engine::CoroutineHandle handle = it->second;
  target->Entity_routines_dict.erase(it);
  if (handle.IsRunning()) target->StopCoroutine(handle);
}

}  // namespace game
