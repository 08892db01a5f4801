/*
 * Turns one tap into boarding or leaving, chosen by whether the player already has a mount. It
 * acts only while the trigger's isPlayerEnter flag is set, then calls the boat's MountObject or
 * UnmountObject.
 */
#include "Boat/BoatHandler.h"

#include "Boat/BoatController.h"
#include "Boat/BoatPlayerLocationCollider.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void BoatHandler::InteractEventCallback() {
  BoatPlayerLocationCollider* location = playerLocationCollider.Get();
  BoatController* boat = boatController.Get();
  // isPlayerEnter stays set for a rider aboard this boat, because the trigger ignores that exit;
  // this is what lets the same tap leave again.
  if (!location || !boat || !location->isPlayerEnter) return;
  // The helm of a placed prefab cannot name the scene's player in its data.
  if (!player) player = location->player ? location->player : engine::FindObjectOfType<PlayerCharacter>();
  PlayerCharacter* rider = player.Get();
  if (!rider) return;
  if (!rider->mouting_entity) {
    boat->MountObject(*rider);
  } else {
    boat->UnmountObject(*rider);
  }
}

void BoatHandler::Describe(engine::TypeBuilder<BoatHandler>& type) {
  type.Field("player", &BoatHandler::player)
      .Field("boatController", &BoatHandler::boatController)
      .Field("playerLocationCollider", &BoatHandler::playerLocationCollider)
      .Field("selfTransform", &BoatHandler::selfTransform);
}

}  // namespace game
