#pragma once
// Triangle-list geometry as mesh assets hold it: positions, optional
// per-vertex normals and texture coordinates, three indices per triangle,
// counter-clockwise seen from outside (the engine's left-handed frame).

#include "engine/core/Result.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct MeshGeometry {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;  // empty or one per vertex
  std::vector<Vector2> uv;       // empty or one per vertex
  std::vector<uint32_t> indices;

  // Empty when sound; else what is wrong (no triangles, an index out of
  // range, a coordinate that is not finite, a normal or uv count that does
  // not match the vertices).
  std::string Check() const;
  Bounds ComputeBounds() const;
  size_t TriangleCount() const { return indices.size() / 3; }
};

// Largest mesh a content file may hold.
inline constexpr size_t kMaxMeshVertices = 1u << 20;

}  // namespace engine
