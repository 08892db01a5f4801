#pragma once
// A polyline drawn as a strip (StripRenderer: widths and colours from start to
// end); state only.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/render/StripRenderer.h"

#include <vector>

namespace engine {

class LineRenderer final : public StripRenderer {
 public:
  static void Describe(TypeBuilder<LineRenderer>& type);
  LineRenderer() : StripRenderer(1.0f) {}
  int GetPositionCount() const { return static_cast<int>(positions_.size()); }
  // Growing adds points at the origin; shrinking drops the last ones.
  void SetPositionCount(int count) { positions_.resize(count < 0 ? 0u : static_cast<size_t>(count)); }
  // Out-of-range indices are ignored (set) or read as zero (get).
  void SetPosition(int index, const Vector3& position) {
    if (index >= 0 && static_cast<size_t>(index) < positions_.size()) positions_[static_cast<size_t>(index)] = position;
  }
  Vector3 GetPosition(int index) const {
    return index >= 0 && static_cast<size_t>(index) < positions_.size() ? positions_[static_cast<size_t>(index)]
                                                                        : Vector3::zero;
  }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& GetPositions() const { return positions_; }

  bool useWorldSpace = true;
  bool loop = false;

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine
