#pragma once
// A water volume (a trigger): whatever character enters it swims (no gravity,
// the animator's in-water flag) and a fruit eater is hurt by it. Only the
// player is recorded, so only the player's leaving ends the swim; others
// leave the water by jumping out of it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

#include <cstdint>
#include <map>

namespace game {

class EntityBase;
class ItemUIElement;

class WaterController final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<WaterController>& type);
  engine::Ref<ItemUIElement> fruit_slot;
  std::map<uint64_t, engine::Ref<EntityBase>> list_entities;
  engine::Ref<EntityBase> targetEnter;
  engine::Ref<EntityBase> targetExit;
  uint64_t other_id = 0;

  static void EntityOutWater(EntityBase& entity);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
