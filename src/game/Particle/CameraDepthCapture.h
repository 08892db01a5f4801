#pragma once
// The depth-capture camera the scenes register their water bodies with.

#include "engine/core/Component.h"

namespace game {

class CameraDepthCapture final : public engine::Component {};

}  // namespace game
