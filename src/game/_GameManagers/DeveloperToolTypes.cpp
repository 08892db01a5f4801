/*
 * Makes eight component types known to the registry, each under a string equal to its class name.
 * Data refers to a type by that string, so renaming a class must leave its string unchanged. Each
 * type's fields and operations come from its own Describe.
 */
#include "_GameManagers/DeveloperToolTypes.h"

#include "_GameManagers/CheatMenu.h"
#include "_GameManagers/CheatOpen.h"
#include "_GameManagers/DashMovestick.h"
#include "_GameManagers/InvisibleButtonOutside.h"
#include "_GameManagers/JumpMovestick.h"
#include "_GameManagers/KeyboardBoatMove.h"
#include "_GameManagers/KeyboardMovestick.h"
#include "_GameManagers/TopdownCamera.h"

namespace game {

void RegisterDeveloperToolTypes(engine::TypeRegistry& r) {
  // originAlpha is filled by the first press, never by data.
  r.Register<InvisibleButtonOutside>("InvisibleButtonOutside");

  r.Register<CheatOpen>("CheatOpen");

  r.Register<CheatMenu>("CheatMenu");

  r.Register<TopdownCamera>("TopdownCamera");

  r.Register<DashMovestick>("DashMovestick");
  r.Register<JumpMovestick>("JumpMovestick");
  r.Register<KeyboardBoatMove>("KeyboardBoatMove");
  r.Register<KeyboardMovestick>("KeyboardMovestick");
}

}  // namespace game
