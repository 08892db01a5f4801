#pragma once
// A collider's shape in its object's local frame, as the physics world reads it.

#include <memory>

#include "engine/math/Vector3.h"

namespace engine {
struct TriangleMesh;
struct HeightField;
}  // namespace engine

namespace engine::detail {

enum class DescKind : uint8_t { Sphere, Capsule, Box, Mesh, Terrain };

struct ShapeDesc {
  DescKind kind = DescKind::Box;
  Vector3 center;
  Vector3 size = Vector3::one;  // box size
  float radius = 0.5f;          // sphere, capsule
  float height = 2.0f;          // capsule, end to end
  int direction = 1;            // capsule axis: 0 X, 1 Y, 2 Z
  bool upright = false;         // controller capsule: world Y whatever the rotation
  std::shared_ptr<const TriangleMesh> mesh;
  std::shared_ptr<const HeightField> heights;
};

}  // namespace engine::detail
