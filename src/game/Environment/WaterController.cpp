#include "Environment/WaterController.h"

#include "Boat/BoatController.h"
#include "EntityBase.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "Inventory/ItemUIElement.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {
namespace {

void SetInWaterFlag(EntityBase& entity, bool value) {
  if (entity.animator) entity.animator->SetBool(GlobalAnimIDs::GetParamIDInWater, value);
}

BoatController* BoatOf(engine::Collider& other) {
  if (!other.GetGameObject().CompareTag(GlobalVariables::Tag_Boat)) return nullptr;
  return other.GetGameObject().GetComponentInParent<BoatController>(true);
}

}  // namespace

void WaterController::OnTriggerEnter(engine::Collider& other) {
  if (other.GetGameObject().CompareTag(GlobalVariables::Tag_Boat)) {
    boatController = BoatOf(other);
    if (BoatController* boat = boatController.Get()) boat->onWater = true;
    return;
  }
  EntityBase* entity = other.GetGameObject().GetComponent<EntityBase>();
  targetEnter = entity;
  if (!entity) return;
  if (entity->IsPlayer) {
    const auto* player = dynamic_cast<PlayerCharacter*>(entity);
    if (player && player->mouting_entity) return;
    if (fruit_slot && fruit_slot->Item_SO) entity->StartWaterDamage();
  }
  // Every entity that goes in is remembered, so its leaving ends its swim
  // (an enemy that walks out gets its gravity back); the same collider coming
  // back replaces its entry.
  other_id = other.GetInstanceID();
  list_entities.insert_or_assign(other_id, engine::Ref<EntityBase>(entity));
  entity->InWater = true;
  entity->EntityInWater();
  if (entity->moveBehaviour) entity->moveBehaviour->RemoveGravity();
  SetInWaterFlag(*entity, true);
}

void WaterController::OnTriggerExit(engine::Collider& other) {
  if (other.GetGameObject().CompareTag(GlobalVariables::Tag_Boat)) {
    // A boat swaps its rest and moving colliders as it starts and stops: the
    // one switched off has not left the water, the other one is still in it.
    if (!other.IsEnabled() && other.GetGameObject().ActiveInHierarchy()) return;
    boatController = BoatOf(other);
    if (BoatController* boat = boatController.Get()) {
      boat->onWater = false;
      if (boat->selfRigid) boat->selfRigid->SetVelocity({0, 0, 0});
    }
    return;
  }
  const auto found = list_entities.find(other.GetInstanceID());
  if (found == list_entities.end()) return;
  targetExit = found->second;
  list_entities.erase(found);
  if (EntityBase* entity = targetExit.Get()) EntityOutWater(*entity);
}

void WaterController::EntityOutWater(EntityBase& entity) {
  if (entity.moveBehaviour) entity.moveBehaviour->ResetGravity();
  entity.StopWaterDamage();
  entity.InWater = false;
  entity.EntityOutWater();
  SetInWaterFlag(entity, false);
}

void WaterController::Describe(engine::TypeBuilder<WaterController>& type) {
  type.Field("fruit_slot", &WaterController::fruit_slot);
}

}  // namespace game
