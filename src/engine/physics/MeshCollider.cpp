/*
 * Holds a shared, read-only triangle list and hands it to the shape description. The list comes
 * from SetMesh, called by code or by the sharedMesh reader, which copies an asset's geometry;
 * clones take the pointer directly.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/internal/ShapeDesc.h"
#include "engine/render/MeshAsset.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
  if (mesh) {
    // Indices must come in threes and each must name an existing vertex: with 4 vertices, 0 1 2 0
    // 2 3 passes, five indices fail, and so does an index of 4.
    bool valid = !mesh->indices.empty() && mesh->indices.size() % 3 == 0;
    for (uint32_t index : mesh->indices) valid = valid && index < mesh->vertices.size();
    if (!valid) {
      Log::Warning("MeshCollider on '{}': mesh with {} vertices and {} indices is not a triangle list; ignored",
                   GetGameObject().GetName(), mesh->vertices.size(), mesh->indices.size());
      // A rejected mesh also replaces the previous one: mesh_ ends up null, just as when null is
      // passed in.
      mesh.reset();
    }
  }
  mesh_ = std::move(mesh);
  ShapeChanged();
}

void MeshCollider::DescribeShape(detail::ShapeDesc& desc) const {
  desc.kind = detail::DescKind::Mesh;
  desc.mesh = mesh_;
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& type) {
  // The mesh is set from code (or a mesh asset): clones share the same triangles.
  type.Base<Collider>()
      .FieldWith(
          "sharedMesh",
          [](MeshCollider& c, const Json& value, LoadContext& ctx) {
            if (!Codec<Ref<MeshAsset>>::Read(value, c.sharedMesh, ctx)) return false;
            // A reference that reads well but yields no asset still counts as success and leaves
            // mesh_ as it was.
            if (const MeshAsset* asset = c.sharedMesh.Get()) {
              auto mesh = std::make_shared<TriangleMesh>();
              mesh->vertices = asset->Geometry().vertices;
              mesh->indices = asset->Geometry().indices;
              c.SetMesh(std::move(mesh));
            }
            return true;
          },
          [](const MeshCollider& c, Json& out, WriteContext& ctx) {
            Codec<Ref<MeshAsset>>::Write(out, c.sharedMesh, ctx);
          })
      .Clone([](const MeshCollider& from, MeshCollider& to) { to.mesh_ = from.mesh_; });
}

}  // namespace engine
