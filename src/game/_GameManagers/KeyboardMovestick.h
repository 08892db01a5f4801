#pragma once
// Kept so scenes that still carry this component load; it holds and does nothing.

#include "engine/core/Component.h"

namespace game {

class KeyboardMovestick final : public engine::Component {};

}  // namespace game
