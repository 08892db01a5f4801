#pragma once
// The head point every entity carries: the orbit pivot sits on the player's,
// combat cameras aim at an enemy's. The class grows with the orbit camera's own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class PlayerCharacter;

class FixedHeadPos : public engine::Component {
 public:
  engine::Ref<PlayerCharacter> player;
  engine::Ref<engine::Transform> selfTransform;

  void Awake() override {
    if (!selfTransform) selfTransform = &GetTransform();
  }
};

}  // namespace game
