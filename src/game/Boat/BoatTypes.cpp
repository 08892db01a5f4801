/*
 * Registers the boat component types with the engine's type registry, each under a string equal to
 * its class name. The strings are separate from the C++ names, so renaming a class does not change
 * the name it is registered under.
 */
#include "Boat/BoatTypes.h"

#include "Boat/BoatController.h"
#include "Boat/BoatEffectController.h"
#include "Boat/BoatHandler.h"
#include "Boat/BoatPlayerLocationCollider.h"
#include "Boat/BoatSpawner.h"
#include "Boat/BoatUIManager.h"
#include "Boat/ButtonIn.h"
#include "Boat/ButtonMove.h"
#include "Boat/ButtonOut.h"
#include "Boat/MountableEntity.h"
#include "Boat/MoveForwardButton.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterBoatTypes(engine::TypeRegistry& r) {
  // MountableEntity is abstract, since MountableEntityStart is pure virtual, so no object of
  // exactly this type can exist.
  r.Register<MountableEntity>("MountableEntity");
  r.Register<BoatController>("BoatController");
  r.Register<BoatEffectController>("BoatEffectController");
  r.Register<BoatHandler>("BoatHandler");
  r.Register<BoatPlayerLocationCollider>("BoatPlayerLocationCollider");
  r.Register<BoatSpawner>("BoatSpawner");
  r.Register<BoatUIManager>("BoatUIManager");
  r.Register<ButtonIn>("ButtonIn");
  r.Register<ButtonOut>("ButtonOut");
  r.Register<ButtonMove>("ButtonMove");
  r.Register<MoveForwardButton>("MoveForwardButton");
}

}  // namespace game
