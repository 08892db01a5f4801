#pragma once
// A water volume (a trigger): whatever character enters it swims (no gravity,
// the animator's in-water flag) until the same collider leaves it, and a
// player who ate a fruit is hurt by it. A boat floats only while in it. A
// mounted player passes through without getting wet.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

#include <cstdint>
#include <map>

namespace game {

class BoatController;
class EntityBase;
class ItemUIElement;

class WaterController final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<WaterController>& type);
  engine::Ref<ItemUIElement> fruit_slot;
  std::map<uint64_t, engine::Ref<EntityBase>> list_entities;  // by the entering collider's instance id
  engine::Ref<EntityBase> targetEnter;
  engine::Ref<EntityBase> targetExit;
  uint64_t other_id = 0;
  engine::Ref<BoatController> boatController;  // last seen

  static void EntityOutWater(EntityBase& entity);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
