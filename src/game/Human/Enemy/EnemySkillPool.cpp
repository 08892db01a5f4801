/*
 * Ties an enemy's weapons to their owner at start. Start finds the enemy, runs BaseAwake for each
 * weapon that has a definition, and only then lets a player-like enemy register its skills, so
 * that registration finds the weapons initialised.
 */
#include "Human/Enemy/EnemySkillPool.h"

#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Weapons/WeaponBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {

void Initialise(EnemyBase& enemy, WeaponObjectPart* weapon) {
  if (weapon && weapon->weaponBase) weapon->weaponBase->BaseAwake(&enemy, *weapon);
}

}  // namespace

void EnemySkillPool::Describe(engine::TypeBuilder<EnemySkillPool>& type) {
  type.Field("enemy", &EnemySkillPool::enemy)
      .Field("enemy_weapon", &EnemySkillPool::enemy_weapon)
      .Field("enemy_weapon_2", &EnemySkillPool::enemy_weapon_2)
      .Field("enemy_weapon_3", &EnemySkillPool::enemy_weapon_3);
}

void EnemySkillPool::Start() {
  if (!enemy) enemy = GetGameObject().GetComponent<EnemyBase>();
  EnemyBase* holder = enemy.Get();
  if (!holder) {
    engine::Log::Warning("{}: EnemySkillPool, field 'enemy': no enemy; its weapons stay uninitialised",
                         GetGameObject().GetName());
    return;
  }
  Initialise(*holder, enemy_weapon_2.Get());
  Initialise(*holder, enemy_weapon_3.Get());
  // Set before the main weapon's BaseAwake, which can thus already find it on the enemy. An empty
  // enemy_weapon clears whatever the enemy held here.
  holder->weapon_object = enemy_weapon;
  Initialise(*holder, enemy_weapon.Get());
  if (auto* playerLike = dynamic_cast<PlayerEnemyEntityBase*>(holder)) playerLike->RegisterAvailableSkill();
}

}  // namespace game
