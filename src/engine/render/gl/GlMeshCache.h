#pragma once
// Mesh geometry on the GPU, uploaded once per geometry (while it lives) and
// the unit box that primitive renderers and skinned bounds are drawn with.
// Geometry without normals gets smooth ones from its triangles.

#include <map>
#include <memory>

namespace engine {

struct MeshGeometry;

struct GlMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  int indexCount = 0;
};

class GlMeshCache {
 public:
  GlMeshCache();
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GlMesh& Get(const std::shared_ptr<const MeshGeometry>& geometry);
  // Frees what geometry no longer alive left on the GPU (once a frame).
  void Collect();
  // A box from -0.5 to 0.5 on every axis, a normal per face.
  const GlMesh& UnitBox() const { return box_; }

 private:
  struct Entry {
    std::weak_ptr<const MeshGeometry> geometry;
    GlMesh mesh;
  };
  static GlMesh Upload(const MeshGeometry& geometry);
  static void Free(GlMesh& mesh);
  std::map<const MeshGeometry*, Entry> meshes_;
  GlMesh box_;
};

}  // namespace engine
