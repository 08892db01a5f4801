#pragma once
// A trail left by a moving object: while emitting, the object's position is
// added whenever it moved minVertexDistance from the last point, and points
// older than `time` seconds (scaled time) fall off. Stepped with the
// particles by RenderStateSystem.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class TrailRenderer final : public Renderer {
 public:
  static void Describe(TypeBuilder<TrailRenderer>& type);
  void OnEnable() override;

  int GetPositionCount() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int index) const;
  // Oldest first.
  std::vector<Vector3> GetPositions() const;
  void AddPosition(const Vector3& position);
  void Clear() { points_.clear(); }
  float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

  // Advances the trail's clock; called by RenderStateSystem.
  void Step(float deltaTime);

  float time = 5.0f;
  float minVertexDistance = 0.1f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white;
  Color endColor = Color::white;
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
