#pragma once
// A trail left by a moving object: while emitting, the object's position is
// added whenever it moved minVertexDistance from the last point, and points
// older than `time` seconds (scaled time) fall off. Stepped with the
// particles by RenderStateSystem.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/render/StripRenderer.h"

#include <vector>

namespace engine {

// Drawn as a strip from its oldest point (start) to its newest (end).
class TrailRenderer final : public StripRenderer {
 public:
  static void Describe(TypeBuilder<TrailRenderer>& type);
  TrailRenderer() : StripRenderer(0.0f) {}
  void OnEnable() override;

  int GetPositionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  // Oldest first.
  std::vector<Vector3> GetPositions() const;
  void AddPosition(const Vector3& position);
  void Clear() { points_.clear(); }

  // Advances the trail's clock; called by RenderStateSystem.
  void Step(float deltaTime);

  float time = 5.0f;
  float minVertexDistance = 0.1f;
  bool emitting = true;
  // Destroys the object once the trail has emptied after having points.
  bool autodestruct = false;

 private:
  struct Point {
    Vector3 position;
    double birth = 0.0;
  };
  std::vector<Point> points_;
  double clock_ = 0.0;
  bool registered_ = false;
  bool hadPoints_ = false;
};

}  // namespace engine
