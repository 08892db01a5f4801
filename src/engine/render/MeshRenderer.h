#pragma once
// Draws a static mesh; in a headless run only its renderer state exists.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<MeshRenderer>& type);
};

}  // namespace engine
