#pragma once
// Draws a static mesh; in a headless run only its renderer state exists.

#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {};

}  // namespace engine
