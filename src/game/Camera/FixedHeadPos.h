#pragma once
// The head point every entity carries (the point cameras aim at). The class
// grows with the orbit camera's own code.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class PlayerCharacter;

class FixedHeadPos : public engine::Component {
 public:
  engine::Ref<PlayerCharacter> player;
  engine::Ref<engine::Transform> selfTransform;
};

}  // namespace game
