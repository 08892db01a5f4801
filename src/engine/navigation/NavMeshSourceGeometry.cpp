/*
 * Accumulates triangles from many callers into one flat buffer of coordinates, indices and area
 * types. Both the plain overload and AddBox end in the transforming AddTriangles, so index
 * checking and rebasing happen in one place. That method keeps three indices for each area entry,
 * which is why the area count can serve as the triangle count.
 */
#include "engine/navigation/NavMeshSourceGeometry.h"

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

void NavMeshSourceGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                         uint8_t area) {
  AddTriangles(vertices, indices, area, Matrix4x4::identity);
}

void NavMeshSourceGeometry::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& indices,
                                         uint8_t area, const Matrix4x4& localToWorld) {
  if (indices.size() % 3 != 0) {
    Log::Warning("navigation source: index count {} is not a multiple of 3; the last triangle is dropped",
                 indices.size());
  }
  // Taken before the new vertices go in, so the caller's indices can be shifted past those already
  // stored: with 24 floats held, base is 8 and index 2 becomes 10.
  const int base = static_cast<int>(vertices_.size() / 3);
  for (const Vector3& v : vertices) {
    Vector3 w = localToWorld.MultiplyPoint3x4(v);
    vertices_.insert(vertices_.end(), {w.x, w.y, w.z});
  }
  const size_t triangles = indices.size() / 3;
  for (size_t t = 0; t < triangles; ++t) {
    bool valid = true;
    for (size_t k = 0; k < 3; ++k) {
      int i = indices[t * 3 + k];
      // All three corners are checked before anything is pushed; a half-written triangle would put
      // indices_ out of step with areas_. The vertices of a skipped triangle stay in the buffer
      // unused.
      if (i < 0 || static_cast<size_t>(i) >= vertices.size()) valid = false;
    }
    if (!valid) {
      Log::Warning("navigation source: triangle {} indexes outside its {} vertices; skipped", t, vertices.size());
      continue;
    }
    for (size_t k = 0; k < 3; ++k) indices_.push_back(base + indices[t * 3 + k]);
    areas_.push_back(area);
  }
}

void NavMeshSourceGeometry::AddBox(const Vector3& center, const Vector3& size, const Quaternion& rotation,
                                   uint8_t area) {
  const Vector3 h = size * 0.5f;
  std::vector<Vector3> corners;
  corners.reserve(8);
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z. kFaces relies on this
    // numbering.
    Vector3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    corners.push_back(center + rotation * local);
  }
  // Two triangles per face; corner bit 0 = +x, bit 1 = +y, bit 2 = +z.
  static const std::vector<int> kFaces = {
      2, 3, 7, 2, 7, 6,  // top
      0, 4, 5, 0, 5, 1,  // bottom
      0, 2, 6, 0, 6, 4,  // -x
      1, 5, 7, 1, 7, 3,  // +x
      0, 1, 3, 0, 3, 2,  // -z
      4, 6, 7, 4, 7, 5,  // +z
  };
  AddTriangles(corners, kFaces, area);
}

void NavMeshSourceGeometry::Clear() {
  vertices_.clear();
  indices_.clear();
  areas_.clear();
}

}  // namespace engine
