#pragma once
// The entity model's own registered types (bars and the player's level display).

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterHumanTypes(engine::TypeRegistry& registry);

}  // namespace game
