#pragma once
// The weapons' registered types: definitions and kinds, the carried
// weapon, the weapon slots, the skill-button manager and the aim arrow.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterWeaponTypes(engine::TypeRegistry& registry);

}  // namespace game
