#pragma once
// Registration of the start-up gate's components with the type registry.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterLoadingTypes(engine::TypeRegistry& registry);

}  // namespace game
