#pragma once
// The pool of hit sparks held by the game manager.

#include "engine/core/Component.h"

namespace game {

class HitParticlePool final : public engine::Component {};

}  // namespace game
