#pragma once
// One HUD skill button; an entity keeps the one whose press was refused as the
// skill to start next. The button's behaviour joins it with the skill buttons.

#include "engine/core/Component.h"

namespace game {

class DynamicSkill : public engine::Component {};

}  // namespace game
