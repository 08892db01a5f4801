/*
 * Switches the HUD between riding and not riding by showing or hiding the slider, throttle and
 * leave button together. Both switches hide the board button, which stays hidden until something
 * else shows it, as BoatPlayerLocationCollider does on entry.
 */
#include "Boat/BoatUIManager.h"

#include "Boat/ButtonIn.h"
#include "Boat/ButtonMove.h"
#include "Boat/ButtonOut.h"
#include "Boat/MoveForwardButton.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {

void ShowThrottle(MoveForwardButton* throttle, bool show) {
  if (throttle && throttle->selfButtonObject) throttle->selfButtonObject->SetActive(show);
}

}  // namespace

void BoatUIManager::TurnOnBoatUI() {
  if (buttonIn) buttonIn->Show(false);
  if (buttonMove) buttonMove->ActiveButtonMove();
  ShowThrottle(buttonMoveForward.Get(), true);
  if (buttonOut) buttonOut->Show(true);
}

void BoatUIManager::TurnOffBoatUI() {
  if (buttonIn) buttonIn->Show(false);
  // Besides hiding the slider, this brings back the move stick's object, zeroes the stick's input
  // and recentres the slider.
  if (buttonMove) buttonMove->DeactiveButtonMove();
  ShowThrottle(buttonMoveForward.Get(), false);
  if (buttonOut) buttonOut->Show(false);
}

void BoatUIManager::Describe(engine::TypeBuilder<BoatUIManager>& type) {
  type.Field("selfGameObject", &BoatUIManager::selfGameObject)
      .Field("buttonIn", &BoatUIManager::buttonIn)
      .Field("buttonMove", &BoatUIManager::buttonMove)
      .Field("buttonMoveForward", &BoatUIManager::buttonMoveForward)
      .Field("buttonOut", &BoatUIManager::buttonOut);
}

}  // namespace game
