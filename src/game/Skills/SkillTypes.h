#pragma once
// The skill framework's registered types: definitions, runtime objects,
// hitboxes, the skill buttons and their enumerations.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterSkillTypes(engine::TypeRegistry& registry);

}  // namespace game
