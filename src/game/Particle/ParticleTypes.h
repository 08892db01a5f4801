#pragma once
// The particle pools, blurs and the depth capture as content names them, and
// the effect shaders they look up.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterParticleTypes(engine::TypeRegistry& registry);

// Declares the game's effect shaders (the blurs, the depth replacement) as
// supported, once: a device that lacks one marks it unsupported afterwards.
void DeclareEffectShaders();

}  // namespace game
