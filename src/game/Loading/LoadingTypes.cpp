/*
 * Registers the start-up components under the names written here. The strings are separate from
 * the C++ class names, so renaming a class does not change the name it is registered under.
 */
#include "Loading/LoadingTypes.h"

#include "Loading/AdInitLoading.h"
#include "Loading/AppOpenLoading.h"
#include "Loading/GameLoader.h"
#include "Loading/LoadingSplash.h"
#include "Loading/SceneLoading.h"
#include "Loading/SceneLoadingAdditive.h"

namespace game {

void RegisterLoadingTypes(engine::TypeRegistry& registry) {
  registry.Register<GameLoader>("GameLoader");

  registry.Register<SceneLoadingAdditive>("SceneLoadingAdditive");

  registry.Register<AdInitLoading>("AdInitLoading");

  registry.Register<AppOpenLoading>("AppOpenLoading");

  registry.Register<LoadingSplash>("LoadingSplash");

  registry.Register<SceneLoading>("SceneLoading");
}

}  // namespace game
