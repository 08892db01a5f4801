#pragma once
// Registration of the UI kit's progress components with the type registry.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterVorlagUITypes(engine::TypeRegistry& registry);

}  // namespace game
