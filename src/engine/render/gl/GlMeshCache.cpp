/*
 * Keeps one set of GPU buffers per geometry, found by the geometry's address and guarded by a weak
 * pointer that tells whether it still lives. Get uploads on the first request and returns the
 * stored mesh afterwards, so later edits to the same geometry do not reach the GPU. Collect drops
 * entries whose geometry has died. The constructor already uploads the unit box, so the GL context
 * must be current from construction through destruction.
 */
#include "engine/render/gl/GlMeshCache.h"

#include "engine/render/MeshGeometry.h"

#include <GLES3/gl3.h>

#include <vector>

namespace engine {

namespace {

// Corners are not shared between faces, because each face needs its own normal and texture
// coordinates: 24 vertices and 36 indices in all.
MeshGeometry MakeBox() {
  MeshGeometry box;
  // Per face: normal, then two axes spanning it.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const auto base = static_cast<uint32_t>(box.vertices.size());
    // Half-length axes put the corners at 0.5 from the centre. The first face starts at (0.5,
    // -0.5, -0.5).
    const Vector3 n = f[0] * 0.5f, u = f[1] * 0.5f, v = f[2] * 0.5f;
    box.vertices.insert(box.vertices.end(), {n - u - v, n + u - v, n + u + v, n - u + v});
    box.normals.insert(box.normals.end(), 4, f[0]);
    box.uv.insert(box.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    box.indices.insert(box.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  return box;
}

}  // namespace

GlMeshCache::GlMeshCache() : box_(Upload(MakeBox())) {}

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : meshes_) Free(entry.mesh);
  Free(box_);
}

// The geometry must not be null. The returned reference stays valid until Collect erases the entry
// or the cache is destroyed.
const GlMesh& GlMeshCache::Get(const std::shared_ptr<const MeshGeometry>& geometry) {
  // A freed geometry's address may come back for a new one: trust an entry only while its owner lives.
  auto found = meshes_.find(geometry.get());
  if (found != meshes_.end() && !found->second.geometry.expired()) return found->second.mesh;
  // The address was reused, so the dead geometry's buffers are deleted before the entry is
  // overwritten; otherwise their names would be lost.
  if (found != meshes_.end()) Free(found->second.mesh);
  Entry& entry = meshes_[geometry.get()];
  entry.geometry = geometry;
  entry.mesh = Upload(*geometry);
  return entry.mesh;
}

void GlMeshCache::Collect() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.geometry.expired()) {
      Free(it->second.mesh);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

GlMesh GlMeshCache::Upload(const MeshGeometry& geometry) {
  const size_t count = geometry.vertices.size();
  std::vector<Vector3> normals = geometry.normals;
  // Supplied normals are used only if there is one per vertex; any other count is discarded and
  // they are computed.
  if (normals.size() != count) {
    normals.assign(count, Vector3::zero);
    for (size_t i = 0; i + 2 < geometry.indices.size(); i += 3) {
      const uint32_t a = geometry.indices[i], b = geometry.indices[i + 1], c = geometry.indices[i + 2];
      // A triangle with an index outside the vertices is left out, as it would read past the
      // array.
      if (a >= count || b >= count || c >= count) continue;
      // Area-weighted; the winding is counter-clockwise seen from outside in this left-handed frame.
      const Vector3 n =
          Vector3::Cross(geometry.vertices[c] - geometry.vertices[a], geometry.vertices[b] - geometry.vertices[a]);
      normals[a] = normals[a] + n;
      normals[b] = normals[b] + n;
      normals[c] = normals[c] + n;
    }
    // A vertex in no triangle, or one whose normals cancel out, has no direction to normalise and
    // gets up instead.
    for (Vector3& n : normals) n = n.SqrMagnitude() > 0.0f ? n.Normalized() : Vector3::up;
  }
  std::vector<float> data;
  data.reserve(count * 8);
  for (size_t i = 0; i < count; ++i) {
    const Vector3& p = geometry.vertices[i];
    const Vector2 uv = i < geometry.uv.size() ? geometry.uv[i] : Vector2{0.0f, 0.0f};
    data.insert(data.end(), {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, uv.x, uv.y});
  }
  GlMesh mesh;
  glGenVertexArrays(1, &mesh.vao);
  glBindVertexArray(mesh.vao);
  glGenBuffers(1, &mesh.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &mesh.ibo);
  // The index buffer binding is stored in the vertex array, so it is made while that array is
  // bound and not undone before the array is released.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(uint32_t)),
               geometry.indices.data(), GL_STATIC_DRAW);
  // Position, normal and texture coordinates interleave as 3 + 3 + 2 floats: 32 bytes per vertex,
  // with the normal at byte 12 and the coordinates at byte 24.
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  mesh.indexCount = static_cast<int>(geometry.indices.size());
  return mesh;
}

void GlMeshCache::Free(GlMesh& mesh) {
  glDeleteBuffers(1, &mesh.vbo);
  glDeleteBuffers(1, &mesh.ibo);
  glDeleteVertexArrays(1, &mesh.vao);
  // Zeroed names make a second Free do nothing, since GL ignores deleting 0.
  mesh = {};
}

}  // namespace engine
