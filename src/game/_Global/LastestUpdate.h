#pragma once
// An empty component kept for scene data; it has no fields and no behaviour.

#include "engine/core/Component.h"

namespace game {

class LastestUpdate final : public engine::Component {};

}  // namespace game
