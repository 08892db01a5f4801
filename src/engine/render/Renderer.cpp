/*
 * Manages a renderer's material slots, copying a shared material only when an own one is asked
 * for, and computes world bounds. materials_ and owned_ run in parallel, one flag per slot, so
 * whatever changes one must change the other.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/Material.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // With the flags cleared, the next GetMaterial copies afresh.
  owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
    owned_.push_back(false);
    return;
  }
  materials_[0] = std::move(material);
  owned_[0] = false;
}

void Renderer::Instantiate(size_t slot) {
  // The slot is not range-checked, so callers must pass an existing one. Empty slots stay null.
  if (owned_[slot] || !materials_[slot]) return;
  auto copy = Material::CopyOf(*materials_[slot]);
  copy->SetName(materials_[slot]->GetName() + " (Instance)");
  // The copy replaces the shared material in its slot, so GetSharedMaterial returns the copy from
  // now on.
  materials_[slot] = std::move(copy);
  owned_[slot] = true;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  if (materials_.empty()) return nullptr;
  Instantiate(0);
  return materials_[0];
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
  for (size_t i = 0; i < materials_.size(); ++i) Instantiate(i);
  return materials_;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // Marked as owned, these are handed out by GetMaterial without being copied.
  owned_.assign(materials_.size(), true);
}

Bounds Renderer::GetBounds() const {
  const Transform& t = GetTransform();
  const Vector3 c = localBounds.center;
  const Vector3 e = localBounds.extents;
  // Starts at the transformed centre, so the box holds no point foreign to the object.
  Bounds world(t.TransformPoint(c), Vector3::zero);
  // The bits of i pick the corner: 5 (binary 101) means +x, -y, +z. Under rotation each corner can
  // be the outermost, so all eight are needed.
  for (int i = 0; i < 8; ++i) {
    const Vector3 corner(c.x + ((i & 1) ? e.x : -e.x), c.y + ((i & 2) ? e.y : -e.y), c.z + ((i & 4) ? e.z : -e.z));
    world.Encapsulate(t.TransformPoint(corner));
  }
  return world;
}

void Renderer::Describe(TypeBuilder<Renderer>& type) {
  type.Field("sortingOrder", &Renderer::sortingOrder)
      .Field("sortingLayerName", &Renderer::sortingLayerName)
      .Field("localBounds", &Renderer::localBounds)
      // Materials are set from code: the clone shares the original's, and makes its own
      // copies the first time it is asked for them, as the original did.
      .Clone([](const Renderer& from, Renderer& to) { to.SetSharedMaterials(from.materials_); });
}

}  // namespace engine
