#pragma once
// The trigger volume of one island; unlocked once the player has entered it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class IslandDetector final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<IslandDetector>& type);
  engine::Ref<engine::GameObject> selfGameobject;
  bool isUnlocked = false;
};

}  // namespace game
