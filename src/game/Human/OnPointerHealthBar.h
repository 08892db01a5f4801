#pragma once
// Marks a health bar's pointer area in scene data; it has no behaviour.

#include "engine/core/Component.h"

namespace game {

class OnPointerHealthBar final : public engine::Component {};

}  // namespace game
