#pragma once
// Height-field collider. Samples form a grid spanning [0, size.x] x [0, size.z]
// from the object's origin; each sample (0..1) is scaled by size.y.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/physics/Collider.h"

namespace engine {

class HeightFieldAsset;

struct HeightField {
  int samplesX = 0;            // at least 2
  int samplesZ = 0;            // at least 2
  std::vector<float> heights;  // samplesX * samplesZ, row by row along x (index = z * samplesX + x)
  Vector3 size{1.0f, 1.0f, 1.0f};
};

class TerrainCollider final : public Collider {
 public:
  static void Describe(TypeBuilder<TerrainCollider>& type);
  const std::shared_ptr<const HeightField>& GetHeightField() const { return field_; }
  // A grid smaller than 2x2 or with the wrong sample count is refused with a warning.
  void SetHeightField(std::shared_ptr<const HeightField> field);

  void DescribeShape(detail::ShapeDesc& desc) const override;

  // The height-field asset named in scene data ("heightField": {"asset": id}); it becomes the field as it loads.
  Ref<HeightFieldAsset> heightField;

 private:
  std::shared_ptr<const HeightField> field_;
};

}  // namespace engine
