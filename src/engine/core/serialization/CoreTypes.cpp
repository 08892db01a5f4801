/*
 * Gives the registry the root types Component and DataAsset and the names of two enums, which is
 * what lets ReadEnumValue accept "Additive" or "Self" as well as a number.
 */
#include "engine/core/serialization/CoreTypes.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterCoreTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Component>("Component");
  registry.RegisterAsset<DataAsset>("DataAsset");
  registry.RegisterEnum<LoadSceneMode>("LoadSceneMode",
                                       {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
  registry.RegisterEnum<Space>("Space", {{"World", Space::World}, {"Self", Space::Self}});
}

}  // namespace engine
