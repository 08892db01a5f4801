#pragma once
// The trigger around a boat: standing in it shows the board button and lets the helm be tapped.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace engine {
class Transform;
}

namespace game {

class BoatController;
class BoatUIManager;
class PlayerCharacter;

class BoatPlayerLocationCollider final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<BoatPlayerLocationCollider>& type);
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<PlayerCharacter> player;
  engine::Ref<BoatController> boatController;
  bool isPlayerEnter = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  BoatUIManager* UI() const;
};

}  // namespace game
