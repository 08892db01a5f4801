#pragma once
// Gathers a surface's bake input from the scene: the static colliders (boxes,
// spheres and capsules as their boxes, triangle meshes, height fields) and the
// NavMeshSourceTags, filtered by the surface's collect mode, volume and layer
// mask. Colliders that do not stand still (triggers, dynamic rigidbodies) and
// disabled or inactive ones are left out.

#include <cstddef>

namespace engine {

class NavMeshSourceGeometry;
class NavMeshSurface;

class NavMeshSceneSources {
 public:
  struct Counts {
    size_t colliders = 0;
    size_t tags = 0;
  };
  static Counts Collect(const NavMeshSurface& surface, NavMeshSourceGeometry& out);
};

}  // namespace engine
