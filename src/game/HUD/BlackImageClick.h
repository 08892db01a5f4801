#pragma once
// The modal backdrop through which screens open; its object is active while a
// screen is open. The dim image, blur and strips join it with the HUD's code.

#include "engine/core/Component.h"

namespace game {

class BlackImageClick final : public engine::Component {};

}  // namespace game
