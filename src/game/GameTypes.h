#pragma once
// Every type of the game that content can name, registered in one call.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry);

}  // namespace game
