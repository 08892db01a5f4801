#pragma once
// A trigger box beside the player-like enemy that keeps the colliders inside
// it: one entry per entry (a collider entering twice is listed twice), the
// first matching entry removed when it leaves. Nothing reads the lists yet;
// the boxes keep them for the enemy's later styles.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

#include <vector>

namespace engine {
class Collider;
}

namespace game {

class RaycastTriggerBox : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<RaycastTriggerBox>& type);

  std::vector<engine::Ref<engine::Collider>> colliders;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
