#pragma once
// The orbit camera, its touch input and the occluder fading as content names them.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterOrbitCameraTypes(engine::TypeRegistry& registry);

}  // namespace game
