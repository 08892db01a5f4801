#pragma once
// The target lock and the game's virtual cameras as content names them.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterCameraTypes(engine::TypeRegistry& registry);

}  // namespace game
