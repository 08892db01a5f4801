#pragma once
// Classifies the ground under the player from what its capsule controller
// touches while it moves, for the locomotion's footstep and landing sounds.
// Only a newly touched object counts: touching the same one again changes
// nothing. A "Ground" object gives its GetLandType (None without one); any
// other object (a wall, a crate) leaves the type as it was.

#include "Sound/LandType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace game {

class PlayerLandTypeDetector final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<PlayerLandTypeDetector>& type);
  LandType selfLandType = LandType::None;
  engine::Ref<engine::GameObject> lastObject;
  LandType temp_landtype = LandType::None;

  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
  // The step itself, for a touched object.
  void Touch(engine::GameObject* touched);
};

}  // namespace game
