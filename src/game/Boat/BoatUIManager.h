#pragma once
// The boat's HUD controls: the board button on foot; the slider, throttle and leave button aboard.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class ButtonIn;
class ButtonMove;
class ButtonOut;
class MoveForwardButton;

class BoatUIManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BoatUIManager>& type);
  engine::Ref<engine::GameObject> selfGameObject;
  engine::Ref<ButtonIn> buttonIn;
  engine::Ref<ButtonMove> buttonMove;
  engine::Ref<MoveForwardButton> buttonMoveForward;
  engine::Ref<ButtonOut> buttonOut;

  void TurnOnBoatUI();
  void TurnOffBoatUI();
};

}  // namespace game
