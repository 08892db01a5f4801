/*
 * Judges whether raw mesh data forms a usable triangle list and measures its extent. Check stops
 * at the first problem and returns it as text, so an empty string means the geometry passed.
 */
#include "engine/render/MeshGeometry.h"

#include <cmath>

namespace engine {

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

std::string MeshGeometry::Check() const {
  if (vertices.size() > kMaxMeshVertices) {
    return std::to_string(vertices.size()) + " vertices, more than the " + std::to_string(kMaxMeshVertices) +
           " allowed";
  }
  if (indices.empty() || indices.size() % 3 != 0) {
    return std::to_string(indices.size()) + " indices do not make a list of triangles (three each, at least one)";
  }
  // An index must be below the vertex count: with 4 vertices, 3 passes and 4 is refused.
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= vertices.size()) {
      return "index " + std::to_string(i) + " (" + std::to_string(indices[i]) + ") is past the " +
             std::to_string(vertices.size()) + " vertices";
    }
  }
  for (size_t i = 0; i < vertices.size(); ++i) {
    if (!Finite(vertices[i])) return "vertex " + std::to_string(i) + " is not finite";
  }
  if (!normals.empty() && normals.size() != vertices.size()) {
    return std::to_string(normals.size()) + " normals for " + std::to_string(vertices.size()) + " vertices";
  }
  if (!uv.empty() && uv.size() != vertices.size()) {
    return std::to_string(uv.size()) + " uv for " + std::to_string(vertices.size()) + " vertices";
  }
  return {};
}

Bounds MeshGeometry::ComputeBounds() const {
  if (vertices.empty()) return Bounds(Vector3::zero, Vector3::zero);
  // Seeded with the first vertex instead of the origin, so a mesh lying far from zero does not get
  // bounds stretched back to it.
  Bounds b(vertices.front(), Vector3::zero);
  for (const Vector3& v : vertices) b.Encapsulate(v);
  return b;
}

}  // namespace engine
