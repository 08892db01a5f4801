#include "RegisterAllTypes.h"

#include "engine/core/serialization/CoreTypes.h"
#include "engine/core/serialization/TypeRegistry.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterCoreTypes(registry);
  // Engine areas (each declares Register<Area>Types in engine/<area>/<Area>Types.h)
  // and then the game's own types join here, in that order.
}
