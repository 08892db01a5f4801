#pragma once
// The unlock trigger of one island: whatever first enters it (the player, or
// the boat carrying the player) unlocks the island, and the detector switches
// its own object off, so it fires once. The save step keeps the flag.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace game {

class IslandDetector final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<IslandDetector>& type);
  engine::Ref<engine::GameObject> selfGameobject;
  bool isUnlocked = false;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
