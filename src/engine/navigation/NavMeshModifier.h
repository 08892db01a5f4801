#pragma once
// Changes how the colliders and source tags on this object and its children
// enter a navigation mesh bake: another area type (255 marks obstacles whose
// tops must not become walkable islands), or left out altogether. The nearest
// enabled modifier up the hierarchy decides.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class NavMeshModifier final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshModifier>& type);

  bool overrideArea = false;
  int area = 0;                  // NavMeshArea type, or 255 for never walkable
  bool ignoreFromBuild = false;  // the object's geometry is not baked at all
};

}  // namespace engine
