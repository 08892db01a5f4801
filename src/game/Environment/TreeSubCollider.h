#pragma once
// A further trigger volume of a tree (a wide crown, a low trunk): a felling hit on it fells the tree.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace game {

class TreeObject;

class TreeSubCollider final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<TreeSubCollider>& type);
  engine::Ref<TreeObject> tree_main;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
