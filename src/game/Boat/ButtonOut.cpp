/*
 * Takes the rider off the boat whose trigger current_boat names, through the boat's UnmountObject.
 */
#include "Boat/ButtonOut.h"

#include "Boat/BoatController.h"
#include "Boat/BoatPlayerLocationCollider.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void ButtonOut::ButtonPress() {
  BoatPlayerLocationCollider* location = current_boat.Get();
  // The link outlasts boarding: the trigger ignores the exit of a player riding its own boat, so
  // the boat is still found here.
  if (!location) return;
  BoatController* boat = location->boatController.Get();
  PlayerCharacter* rider = location->player.Get();
  if (boat && rider) boat->UnmountObject(*rider);
}

void ButtonOut::Describe(engine::TypeBuilder<ButtonOut>& type) {
  type.Field("selfGameobject", &ButtonOut::selfGameobject)
      .Field("current_boat", &ButtonOut::current_boat)
      .Operation("ButtonPress", &ButtonOut::ButtonPress);
}

}  // namespace game
