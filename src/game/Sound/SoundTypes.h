#pragma once
// Registration of the sound classes with the type registry.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterSoundTypes(engine::TypeRegistry& registry);

}  // namespace game
