#pragma once
// Rectangular clip of its children (no stencil); for hits it acts like Mask.

#include "engine/core/Component.h"

namespace engine {

class RectMask2D final : public Component {};

}  // namespace engine
