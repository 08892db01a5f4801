#pragma once
// The boat's helm: tapped while standing by the boat, it boards or leaves.

#include "HUD/IInteractableObject.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class Transform;
}

namespace game {

class BoatController;
class BoatPlayerLocationCollider;
class PlayerCharacter;

class BoatHandler final : public engine::Component, public IInteractableObject {
 public:
  static void Describe(engine::TypeBuilder<BoatHandler>& type);
  engine::Ref<PlayerCharacter> player;
  engine::Ref<BoatController> boatController;
  engine::Ref<BoatPlayerLocationCollider> playerLocationCollider;
  engine::Ref<engine::Transform> selfTransform;

  void InteractEventCallback() override;
};

}  // namespace game
