/*
 * Tracks whether the player stands in the boat's trigger and points the HUD's board and leave
 * buttons at this trigger. Entering records the player and sets isPlayerEnter, which the helm
 * checks; the buttons then reach the boat through current_boat. Leaving clears the flag and the
 * links, unless the player is riding this boat.
 */
#include "Boat/BoatPlayerLocationCollider.h"

#include "Boat/BoatController.h"
#include "Boat/BoatUIManager.h"
#include "Boat/ButtonIn.h"
#include "Boat/ButtonOut.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace game {

// Gives null when the boat or its BoatUI reference is empty, so callers must check before touching
// the buttons.
BoatUIManager* BoatPlayerLocationCollider::UI() const {
  BoatController* boat = boatController.Get();
  return boat ? boat->BoatUI.Get() : nullptr;
}

void BoatPlayerLocationCollider::OnTriggerEnter(engine::Collider& other) {
  // Only the player boards; anything else brushing the boat changes nothing.
  PlayerCharacter* entering = other.GetGameObject().GetComponent<PlayerCharacter>();
  if (!entering) return;
  player = entering;
  isPlayerEnter = true;
  BoatUIManager* ui = UI();
  if (!ui) return;
  // A player who already rides something gets no board button, and the buttons keep the trigger
  // they point at.
  if (!entering->mouting_entity) {
    if (ui->buttonIn) ui->buttonIn->current_boat = this;
    if (ui->buttonOut) ui->buttonOut->current_boat = this;
    if (ui->buttonIn) ui->buttonIn->Show(true);
  }
}

void BoatPlayerLocationCollider::OnTriggerExit(engine::Collider& other) {
  PlayerCharacter* leaving = other.GetGameObject().GetComponent<PlayerCharacter>();
  if (!leaving) return;
  // The rider's controller is switched off while aboard, which reads as leaving
  // the trigger: the rider is still on this boat, so nothing changes.
  if (boatController && leaving->mouting_entity.Get() == boatController.Get()) return;
  isPlayerEnter = false;
  BoatUIManager* ui = UI();
  if (!ui) return;
  // Only links that still point here are cleared. If the player entered another boat's trigger
  // before leaving this one, the buttons already name the other and keep it.
  if (ui->buttonIn && ui->buttonIn->current_boat.Get() == this) ui->buttonIn->current_boat = nullptr;
  if (ui->buttonOut && ui->buttonOut->current_boat.Get() == this) ui->buttonOut->current_boat = nullptr;
  if (ui->buttonIn) ui->buttonIn->Show(false);
}

void BoatPlayerLocationCollider::Describe(engine::TypeBuilder<BoatPlayerLocationCollider>& type) {
  type.Field("selfTransform", &BoatPlayerLocationCollider::selfTransform)
      .Field("player", &BoatPlayerLocationCollider::player)
      .Field("boatController", &BoatPlayerLocationCollider::boatController)
      .RuntimeState("isPlayerEnter", &BoatPlayerLocationCollider::isPlayerEnter);
}

}  // namespace game
