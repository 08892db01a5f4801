#pragma once
// Damage over time: a routine owned by the target and keyed by the attacker,
// ticking the damage module until its skill is done, the target leaves the
// hitbox or the target is hidden or respawned.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"

#include <string>

namespace game {

class DamageSkill_SO;
class EntityBase;
class SkillBaseObjectPart;

class DamagePerSecondSkill_SO : public SkillTypeBase_SO {
 public:
  void DamagePerSecond(SkillBaseObjectPart* damageSkill, DamageSkill_SO* damageType,
                       const engine::Vector3& first_hit_pos, const std::string& key, bool isEnterCollision,
                       EntityBase* source, EntityBase* target, const engine::Vector3& offset_hit_pos, float damage,
                       float per_seconds, const engine::Vector3& arrow_skill_direction, SkillBaseObjectPart* skill,
                       int _hit_soundID, const engine::Vector3& _pos, bool _isDamageKnockback, float _knocback_force,
                       bool isCanLastHit, float damageLastHit) const;

  // The routine, not started. It holds everything by handle: any of the
  // entities or skills may be gone by a later tick.
  engine::Routine DamageEntityPersecond(engine::Ref<SkillBaseObjectPart> damageSkill,
                                        engine::Ref<DamageSkill_SO> damageType, engine::Vector3 first_hit_pos,
                                        std::string key, engine::Ref<EntityBase> source, engine::Ref<EntityBase> target,
                                        engine::Vector3 offset_hit_pos, float damage, float per_seconds,
                                        engine::Vector3 arrow_skill_direction, engine::Ref<SkillBaseObjectPart> skill,
                                        int _hit_soundID, engine::Vector3 _pos, bool _isDamageKnockback,
                                        float _knocback_force, bool isCanLastHit, float damageLastHit) const;

  void TargetExitCollision(EntityBase* target, const std::string& key) const;
};

}  // namespace game
