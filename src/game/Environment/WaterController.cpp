#include "Environment/WaterController.h"

#include "EntityBase.h"
#include "Inventory/ItemUIElement.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace game {
namespace {

void SetInWaterFlag(EntityBase& entity, bool value) {
  if (entity.animator) entity.animator->SetBool(GlobalAnimIDs::GetParamIDInWater, value);
}

}  // namespace

void WaterController::OnTriggerEnter(engine::Collider& other) {
  EntityBase* entity = other.GetGameObject().GetComponent<EntityBase>();
  targetEnter = entity;
  if (!entity) return;
  if (entity->IsPlayer) {
    other_id = other.GetInstanceID();
    list_entities[other_id] = entity;
    if (fruit_slot && fruit_slot->Item_SO) entity->StartWaterDamage();
  }
  entity->InWater = true;
  entity->EntityInWater();
  if (entity->moveBehaviour) entity->moveBehaviour->RemoveGravity();
  SetInWaterFlag(*entity, true);
}

void WaterController::OnTriggerExit(engine::Collider& other) {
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
