#pragma once
// Static triangle-mesh collider (level geometry). The mesh is shared and
// immutable; assign a new one to change the shape. Meshes never move with
// dynamic bodies; a mesh on a moving object still follows its transform.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshAsset;

struct TriangleMesh {
  std::vector<Vector3> vertices;
  std::vector<uint32_t> indices;  // three per triangle, counter-clockwise seen from outside
};

class MeshCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<MeshCollider>& type);
  const std::shared_ptr<const TriangleMesh>& GetMesh() const { return mesh_; }
  // A mesh with no triangles or an index out of range is refused with a
  // warning (the collider then has no shape and touches nothing).
  void SetMesh(std::shared_ptr<const TriangleMesh> mesh);

  void DescribeShape(detail::ShapeDesc& desc) const override;

  // The mesh asset named in scene data ("sharedMesh": {"asset": id}); its triangles become the mesh as it loads.
  Ref<MeshAsset> sharedMesh;

 private:
  std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
