#pragma once
// The triangle soup a navigation mesh is built from, in world space, with an
// area type per triangle (NavMeshArea). Winding does not matter: a triangle
// is walkable when it is flat enough, seen from either side.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <vector>

namespace engine {

class Matrix4x4;

class NavMeshSourceGeometry {
 public:
  // Appends triangles (three indices each into `vertices`), all of one area.
  void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, uint8_t area);
  // Same, with each vertex transformed by `localToWorld` first.
  void AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices, uint8_t area,
                    const Matrix4x4& localToWorld);
  // A solid box (12 triangles), e.g. a floor slab or an obstacle.
  void AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation = Quaternion::identity,
              uint8_t area = 0);
  void Clear();

  const std::vector<float>& Vertices() const { return vertices_; }  // x, y, z per vertex
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<uint8_t>& Areas() const { return areas_; }  // one per triangle
  size_t TriangleCount() const { return areas_.size(); }
  bool Empty() const { return areas_.empty(); }

 private:
  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<uint8_t> areas_;
};

}  // namespace engine
