#pragma once
// The kind of ground under the player, read by the locomotion. This class
// grows with the sound code.

#include "Sound/LandType.h"
#include "engine/core/Component.h"

namespace game {

class PlayerLandTypeDetector : public engine::Component {
 public:
  LandType selfLandType = LandType::None;
};

}  // namespace game
