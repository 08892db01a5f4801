#pragma once
// Marks an object's triangles as input of a navigation mesh bake. The
// triangles are in the object's local space; the bake takes them through the
// object's Transform. Static colliders are read by the bake directly
// (NavMeshSceneSources); tags add triangles no collider describes.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class NavMeshSourceGeometry;

class NavMeshSourceTag final : public Component {
 public:
  static void Describe(TypeBuilder<NavMeshSourceTag>& type);
  std::vector<Vector3> vertices;  // local space
  std::vector<int> indices;       // three per triangle
  int area = 0;                   // NavMeshArea type, or 255 for never walkable

  // Replaces the triangles with a box of `size` centred at `center` (local space).
  void SetBox(const Vector3& center, const Vector3& size);
  // Appends this tag's triangles in world space.
  void AppendTo(NavMeshSourceGeometry& geometry) const;
};

}  // namespace engine
