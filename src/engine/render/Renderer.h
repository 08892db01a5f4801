#pragma once
// Base of the renderer components: material slots, sorting order and
// bounds. Shared materials are held as given; GetMaterial/GetMaterials make
// this renderer its own copies the first time they are asked for, and hand
// the same copies back afterwards, until shared materials are set again.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Bounds.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Material;

class Renderer : public Component {
 public:
  static void Describe(TypeBuilder<Renderer>& type);
  const std::vector<std::shared_ptr<Material>>& GetSharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
  // Slot 0, or null when there is none.
  std::shared_ptr<Material> GetSharedMaterial() const;
  // Replaces slot 0 (adding it when the renderer has none).
  void SetSharedMaterial(std::shared_ptr<Material> material);

  std::shared_ptr<Material> GetMaterial();
  const std::vector<std::shared_ptr<Material>>& GetMaterials();
  // Installs these exact materials as this renderer's own.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  // Bounds in the object's local space; GetBounds gives the world-space box around them.
  Bounds localBounds{Vector3::zero, Vector3::one};
  Bounds GetBounds() const;

 private:
  void Instantiate(size_t slot);
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
};

}  // namespace engine
