#pragma once
// A mesh as a data asset: content/assets/<id>.json holding
//   {"type": "MeshAsset", "fields": {"mesh": {"vertices": [[x, y, z], ...], "indices": [0, 1, 2, ...],
//                                             "normals": [...], "uv": [[u, v], ...]}}}
// or the OBJ form, inline ("obj": "v 0 0 0\n...") or from a file beside the
// assets ("objFile": "props/Crate.obj", read as a regular file within the
// size cap). Geometry that is not a sound triangle list fails the asset with
// an error naming the file and field. Mesh filters (for the mesh renderer)
// and mesh colliders name it with {"asset": id}; its geometry never changes
// after load.

#include "engine/core/serialization/DataAsset.h"
#include "engine/render/MeshGeometry.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <memory>

namespace engine {

class MeshAsset final : public DataAsset {
 public:
  static void Describe(TypeBuilder<MeshAsset>& type);

  const MeshGeometry& Geometry() const { return *geometry_; }
  // Shared with whoever keeps the geometry longer than the asset's fields.
  const std::shared_ptr<const MeshGeometry>& SharedGeometry() const { return geometry_; }
  const Bounds& GetBounds() const { return bounds_; }
  // False (with the reason) when the geometry is not sound; nothing changes then.
  bool SetGeometry(MeshGeometry geometry, std::string* error = nullptr);

 private:
  std::shared_ptr<const MeshGeometry> geometry_ = std::make_shared<const MeshGeometry>();
  Bounds bounds_{Vector3::zero, Vector3::zero};
  std::string objFile_;  // written back as given
};

}  // namespace engine
