#pragma once
// The sky dome, kept centred on the player late in each frame.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerCharacter;

class SkySphere final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SkySphere>& type);
  engine::Ref<PlayerCharacter> player;
  engine::Ref<engine::Transform> selfTransform;

  void LateUpdate() override;
};

}  // namespace game
