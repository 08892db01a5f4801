#pragma once
// A head point carried by every entity: the player's is where the camera
// pivot sits, an enemy's is where a combat camera aims.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class PlayerCharacter;

class FixedHeadPos final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<FixedHeadPos>& type);
  engine::Ref<PlayerCharacter> player;
  engine::Ref<engine::Transform> selfTransform;

  void Awake() override;
};

}  // namespace game
