/*
 * Keeps a set of local-space triangles on an object and hands them to a bake in world space.
 * SetBox fills the set by way of a temporary geometry, and AppendTo passes it on through the
 * object's current transform.
 */
#include "engine/navigation/NavMeshSourceTag.h"

#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

namespace engine {

void NavMeshSourceTag::SetBox(const Vector3& center, const Vector3& size) {
  NavMeshSourceGeometry box;
  box.AddBox(center, size);
  vertices.clear();
  indices = box.Indices();
  const std::vector<float>& v = box.Vertices();
  // Regroups the flat floats into points, so a box's 24 floats become 8 vertices in the order its
  // indices expect. The area is left as it was.
  for (size_t i = 0; i + 2 < v.size(); i += 3) vertices.emplace_back(v[i], v[i + 1], v[i + 2]);
}

void NavMeshSourceTag::AppendTo(NavMeshSourceGeometry& geometry) const {
  // Out-of-range areas become 255, never walkable; a bare cast would wrap 300 to 44.
  const uint8_t a = area < 0 || area > 255 ? 255 : static_cast<uint8_t>(area);
  geometry.AddTriangles(vertices, indices, a, GetTransform().LocalToWorldMatrix());
}

void NavMeshSourceTag::Describe(TypeBuilder<NavMeshSourceTag>& type) {
  type.Field("vertices", &NavMeshSourceTag::vertices)
      .Field("indices", &NavMeshSourceTag::indices)
      .Field("area", &NavMeshSourceTag::area);
}

}  // namespace engine
