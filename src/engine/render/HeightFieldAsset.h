#pragma once
// A height field as a data asset: a grid of heights spanning
// [0, size.x] x [0, size.z] from its object's origin, each sample 0..1 of
// size.y. content/assets/<id>.json:
//   {"type": "HeightFieldAsset", "fields": {"size": [x, y, z],
//     "heights": [[row at z = 0, along x], [next row], ...]}}
// Rows must be equally long, at least 2 x 2, every sample finite and within
// 0..1; otherwise the asset fails with an error naming the row and sample.
// Terrain colliders name it with {"asset": id}.

#include "engine/core/serialization/DataAsset.h"
#include "engine/math/Vector3.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace engine {

class HeightFieldAsset final : public DataAsset {
 public:
  static void Describe(TypeBuilder<HeightFieldAsset>& type);

  int SamplesX() const { return samplesX_; }
  int SamplesZ() const { return samplesZ_; }
  // samplesX * samplesZ, row by row along x (index = z * samplesX + x).
  const std::vector<float>& Heights() const { return heights_; }
  const Vector3& Size() const { return size; }
  // False (with the reason) for a grid smaller than 2 x 2, a wrong count or a sample outside 0..1.
  bool SetHeights(int samplesX, int samplesZ, std::vector<float> heights, std::string* error = nullptr);
  // Height above the object's origin at local (x, z), read bilinearly; the
  // grid's edge outside it.
  float SampleHeight(float x, float z) const;

  // Extent of the grid: x and z in world units, y the height of a sample of 1.
  Vector3 size{1.0f, 1.0f, 1.0f};

 private:
  int samplesX_ = 0;
  int samplesZ_ = 0;
  std::vector<float> heights_;
};

}  // namespace engine
