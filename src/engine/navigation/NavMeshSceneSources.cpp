/*
 * Gathers the triangles of a scene that a navigation surface should be baked from. Collect picks
 * the root objects, then visits colliders and source tags below each one, dropping those ruled out
 * by layer, modifier or volume. Each surviving source is turned into world-space triangles in a
 * reused Piece and passed to the output geometry with an area type. Filtering works on whole
 * sources: a piece that reaches into the volume is added in full, not clipped. Colliders take the
 * surface's default area and tags their own, unless the nearest enabled modifier overrides it.
 */
#include "engine/navigation/NavMeshSceneSources.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshModifier.h"
#include "engine/navigation/NavMeshSourceGeometry.h"
#include "engine/navigation/NavMeshSourceTag.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// One source's triangles in world space, filtered as a whole.
struct Piece {
  std::vector<Vector3> vertices;
  std::vector<int> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  void AddBox(const Vector3& center, const Vector3& size, const Matrix4x4& localToWorld) {
    // Corner bit 0 = +x, bit 1 = +y, bit 2 = +z; two triangles per face.
    static constexpr int kFaces[36] = {2, 3, 7, 2, 7, 6, 0, 4, 5, 0, 5, 1, 0, 2, 6, 0, 6, 4,
                                       1, 5, 7, 1, 7, 3, 0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};
    // Indices are relative to the vertices already present, so a box can be appended to a piece
    // that is not empty.
    const int base = static_cast<int>(vertices.size());
    const Vector3 h = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
      // For example, i = 5 is binary 101, which gives the corner at +x, -y, +z.
      const Vector3 local(center.x + ((i & 1) ? h.x : -h.x), center.y + ((i & 2) ? h.y : -h.y),
                          center.z + ((i & 4) ? h.z : -h.z));
      vertices.push_back(localToWorld.MultiplyPoint3x4(local));
    }
    for (int i : kFaces) indices.push_back(base + i);
  }
  // Compares the piece's bounding box with the given one, touching faces included. This can accept
  // a piece whose box overlaps although none of its triangles do. An empty piece touches nothing.
  bool Touches(const Vector3& lo, const Vector3& hi) const {
    Vector3 mn(1e30f, 1e30f, 1e30f), mx(-1e30f, -1e30f, -1e30f);
    for (const Vector3& v : vertices) {
      mn = Vector3(std::min(mn.x, v.x), std::min(mn.y, v.y), std::min(mn.z, v.z));
      mx = Vector3(std::max(mx.x, v.x), std::max(mx.y, v.y), std::max(mx.z, v.z));
    }
    return !vertices.empty() && mn.x <= hi.x && mx.x >= lo.x && mn.y <= hi.y && mx.y >= lo.y && mn.z <= hi.z &&
           mx.z >= lo.z;
  }
};

// Looks at the object itself first, then at each parent. A disabled modifier is passed over and
// the search goes on upwards. Settings are not merged: the first enabled modifier decides both the
// area and whether the object is ignored.
const NavMeshModifier* NearestModifier(const GameObject& go) {
  for (const Transform* t = &go.GetTransform(); t; t = t->GetParent()) {
    std::vector<NavMeshModifier*> found;
    t->GetGameObject().GetComponents(found);
    for (const NavMeshModifier* m : found) {
      if (m->IsEnabled()) return m;
    }
  }
  return nullptr;
}

// Out-of-range values become not walkable instead of going to the nearest limit. A plain cast
// would wrap 300 to 44, an unrelated area.
uint8_t ClampArea(int area) { return area < 0 || area > 255 ? NavMeshArea::kNotWalkable : static_cast<uint8_t>(area); }

// Appends the collider's shape; false when it has none to give.
bool DescribeCollider(const Collider& collider, Piece& piece) {
  const Transform& t = collider.GetTransform();
  const Matrix4x4& m = t.LocalToWorldMatrix();
  if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
    piece.AddBox(box->GetCenter(), box->GetSize(), m);
  } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
    // As its world box: a blocked square a little larger than the ball's footprint.
    const Vector3 s = t.GetLossyScale();
    // The largest axis scale applies to the whole ball: radius 0.5 under scale (1, 2, 1) gives r =
    // 1 and a box 2 wide on each side.
    const float r = sphere->GetRadius() * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    // The centre is already in world space, so the identity matrix keeps rotation and scale from
    // being applied a second time.
    piece.AddBox(t.TransformPoint(sphere->GetCenter()), Vector3(2 * r, 2 * r, 2 * r), Matrix4x4::identity);
  } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
    const float d = 2.0f * capsule->GetRadius();
    // The height includes the round ends, so it cannot be less than the diameter. Radius 0.5 with
    // height 2 along y becomes a 1 x 2 x 1 box; with height 0.4 it becomes a unit cube.
    const float length = std::max(capsule->GetHeight(), d);
    Vector3 size(d, d, d);
    if (capsule->GetDirection() == 0) size.x = length;
    if (capsule->GetDirection() == 1) size.y = length;
    if (capsule->GetDirection() == 2) size.z = length;
    piece.AddBox(capsule->GetCenter(), size, m);
  } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider)) {
    const TriangleMesh* mesh = meshCollider->GetMesh().get();
    if (!mesh) return false;
    for (const Vector3& v : mesh->vertices) piece.vertices.push_back(m.MultiplyPoint3x4(v));
    // Indices beyond int range turn negative and the geometry skips their triangles with a warning.
    for (uint32_t i : mesh->indices) piece.indices.push_back(static_cast<int>(i));
  } else if (const auto* terrain = dynamic_cast<const TerrainCollider*>(&collider)) {
    const HeightField* field = terrain->GetHeightField().get();
    // Fewer than two samples on an axis would divide by zero in the step below, and a height array
    // of the wrong size would be read out of bounds.
    if (!field || field->samplesX < 2 || field->samplesZ < 2 ||
        field->heights.size() != static_cast<size_t>(field->samplesX) * static_cast<size_t>(field->samplesZ)) {
      return false;
    }
    const int sx = field->samplesX, sz = field->samplesZ;
    // Samples sit on both borders, so there is one interval fewer than samples: 5 samples across
    // 100 units are 25 apart.
    const float stepX = field->size.x / static_cast<float>(sx - 1);
    const float stepZ = field->size.z / static_cast<float>(sz - 1);
    for (int z = 0; z < sz; ++z) {
      for (int x = 0; x < sx; ++x) {
        // Heights are stored row by row along x, and each is scaled by size.y.
        const float h = field->heights[static_cast<size_t>(z) * static_cast<size_t>(sx) + static_cast<size_t>(x)];
        piece.vertices.push_back(m.MultiplyPoint3x4(
            Vector3(stepX * static_cast<float>(x), h * field->size.y, stepZ * static_cast<float>(z))));
      }
    }
    for (int z = 0; z + 1 < sz; ++z) {
      for (int x = 0; x + 1 < sx; ++x) {
        // The four corners of one cell, split into two triangles along i1-i2. With sx = 3, the
        // cell at x = 1, z = 1 uses vertices 4, 5, 7 and 8.
        const int i0 = z * sx + x, i1 = i0 + 1, i2 = i0 + sx, i3 = i2 + 1;
        piece.indices.insert(piece.indices.end(), {i0, i2, i1, i1, i2, i3});
      }
    }
  } else {
    return false;
  }
  return true;
}

// Decides whether a collider counts as fixed scenery. Triggers block nothing, and a body moved by
// the simulation would leave its baked shape behind; kinematic bodies are kept.
bool Stands(const Collider& collider) {
  if (!collider.IsActiveAndEnabled() || collider.IsTrigger()) return false;
  const Rigidbody* body = collider.GetAttachedRigidbody();
  return !body || body->IsKinematic();
}

}  // namespace

NavMeshSceneSources::Counts NavMeshSceneSources::Collect(const NavMeshSurface& surface, NavMeshSourceGeometry& out) {
  Counts counts;
  const GameObject& self = surface.GetGameObject();
  std::vector<const GameObject*> roots;
  // A surface whose object belongs to no scene has no root list to walk, so it falls back to its
  // own children.
  if (surface.collectObjects == NavMeshCollectObjects::Children || !self.GetScene()) {
    roots.push_back(&self);
  } else {
    for (const GameObject* root : self.GetScene()->GetRootGameObjects()) roots.push_back(root);
  }
  Vector3 lo(-1e30f, -1e30f, -1e30f), hi(1e30f, 1e30f, 1e30f);
  const bool inVolume = surface.collectObjects == NavMeshCollectObjects::Volume;
  if (inVolume) {
    Piece volume;
    // The volume may be rotated, but the test uses the world-aligned box around it. A 10 x 10
    // footprint turned 45 degrees about y therefore collects from about 14.1 x 14.1.
    volume.AddBox(surface.volumeCenter, surface.volumeSize, surface.GetTransform().LocalToWorldMatrix());
    // Starting inverted lets the first corner set both bounds.
    lo = Vector3(1e30f, 1e30f, 1e30f);
    hi = Vector3(-1e30f, -1e30f, -1e30f);
    for (const Vector3& v : volume.vertices) {
      lo = Vector3(std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z));
      hi = Vector3(std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z));
    }
  }
  const auto layerWanted = [&](const GameObject& go) {
    const int layer = go.GetLayer();
    // The range check keeps the shift defined, and the cast to unsigned lets layer 31 be tested
    // without involving the sign bit.
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(surface.layerMask) >> layer) & 1u) != 0;
  };
  Piece piece;
  std::vector<Collider*> colliders;
  std::vector<NavMeshSourceTag*> tags;
  for (const GameObject* root : roots) {
    if (surface.useColliders) {
      colliders.clear();
      root->GetComponentsInChildren(colliders);
      for (const Collider* collider : colliders) {
        const GameObject& go = collider->GetGameObject();
        // These cheap tests come before the modifier lookup, which climbs the hierarchy for each
        // source.
        if (!Stands(*collider) || !layerWanted(go)) continue;
        const NavMeshModifier* modifier = NearestModifier(go);
        if (modifier && modifier->ignoreFromBuild) continue;
        // The piece is reused between sources; without clearing, earlier triangles would be added
        // again under the new area.
        piece.Clear();
        if (!DescribeCollider(*collider, piece) || (inVolume && !piece.Touches(lo, hi))) continue;
        const int area = modifier && modifier->overrideArea ? modifier->area : surface.defaultArea;
        out.AddTriangles(piece.vertices, piece.indices, ClampArea(area));
        // Counts the sources handed over, not their triangles.
        ++counts.colliders;
      }
    }
    // Tags are gathered whether or not the surface uses colliders.
    tags.clear();
    root->GetComponentsInChildren(tags);
    for (const NavMeshSourceTag* tag : tags) {
      const GameObject& go = tag->GetGameObject();
      if (!tag->IsEnabled() || !layerWanted(go)) continue;
      const NavMeshModifier* modifier = NearestModifier(go);
      if (modifier && modifier->ignoreFromBuild) continue;
      piece.Clear();
      const Matrix4x4& m = tag->GetTransform().LocalToWorldMatrix();
      // Tag vertices are local to the tag's object and are moved to world space here, before the
      // volume test needs them.
      for (const Vector3& v : tag->vertices) piece.vertices.push_back(m.MultiplyPoint3x4(v));
      piece.indices = tag->indices;
      if (inVolume && !piece.Touches(lo, hi)) continue;
      const int area = modifier && modifier->overrideArea ? modifier->area : tag->area;
      out.AddTriangles(piece.vertices, piece.indices, ClampArea(area));
      ++counts.tags;
    }
  }
  return counts;
}

}  // namespace engine
