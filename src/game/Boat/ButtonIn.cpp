/*
 * Boards the player onto the boat whose trigger current_boat names, handing the player recorded by
 * that trigger to the boat's MountObject.
 */
#include "Boat/ButtonIn.h"

#include "Boat/BoatController.h"
#include "Boat/BoatPlayerLocationCollider.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void ButtonIn::ButtonPress() {
  BoatPlayerLocationCollider* location = current_boat.Get();
  // The trigger empties current_boat when the player walks away, so a later press does nothing.
  if (!location) return;
  BoatController* boat = location->boatController.Get();
  PlayerCharacter* rider = location->player.Get();
  if (boat && rider) boat->MountObject(*rider);
}

void ButtonIn::Describe(engine::TypeBuilder<ButtonIn>& type) {
  type.Field("selfGameobject", &ButtonIn::selfGameobject)
      .Field("current_boat", &ButtonIn::current_boat)
      .Operation("ButtonPress", &ButtonIn::ButtonPress);
}

}  // namespace game
