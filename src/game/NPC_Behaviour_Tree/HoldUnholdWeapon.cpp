/*
 * Finds the enemy and resets the holding flag at the start of a run, then draws the weapon on the
 * first tick if asked to.
 */
#include "NPC_Behaviour_Tree/HoldUnholdWeapon.h"

#include "Human/Enemy/EnemyBase.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"

namespace game {

void HoldUnholdWeapon::OnStart() {
  // An entity that is not an EnemyBase becomes null here, which makes OnUpdate fail.
  enemy = engine::Ref<EnemyBase>(dynamic_cast<EnemyBase*>(TreeTaskHelpers::SelfOrOwner(entity, *this)));
  // Unbound before the write, so that the false does not land in the tree's variable.
  isHoldingWeapon.Bind(nullptr);
  isHoldingWeapon = false;
}

engine::TaskStatus HoldUnholdWeapon::OnUpdate() {
  EnemyBase* self = enemy.Get();
  if (!self) return engine::TaskStatus::Failure;
  if (isHoldWeapon && !isHoldingWeapon.Value()) {
    isHoldingWeapon = true;
    self->HoldWeapon();
  }
  return engine::TaskStatus::Success;
}

void HoldUnholdWeapon::Register(engine::TaskRegistry& registry) {
  registry.Register<HoldUnholdWeapon>("HoldUnholdWeapon")
      .Field("isHoldWeapon", &HoldUnholdWeapon::isHoldWeapon)
      .Field("entity", &HoldUnholdWeapon::entity)
      .Field("isHoldingWeapon", &HoldUnholdWeapon::isHoldingWeapon);
}

}  // namespace game
