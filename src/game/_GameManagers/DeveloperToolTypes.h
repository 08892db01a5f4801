#pragma once
// Registration of the developer tools: the hide-HUD button, the debug table
// and its opener, the screenshot camera and the empty leftover components.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterDeveloperToolTypes(engine::TypeRegistry& registry);

}  // namespace game
