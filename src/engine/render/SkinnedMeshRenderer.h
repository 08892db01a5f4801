#pragma once
// Draws a mesh deformed by a bone hierarchy; headless it is renderer state
// plus the root bone the bounds follow.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<SkinnedMeshRenderer>& type);
  Ref<Transform> rootBone;
  bool updateWhenOffscreen = false;
};

}  // namespace engine
