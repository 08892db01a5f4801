/*
 * Records an object's path as points stamped with the trail's own clock. OnEnable signs the trail
 * up with RenderStateSystem, whose Step calls move that clock, so points do not age while the
 * trail is disabled.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/RenderStateSystem.h"

namespace engine {

void TrailRenderer::OnEnable() {
  // Registering again on re-enabling would step the trail twice a frame.
  if (!registered_) {
    World::Current().GetOrAddSystem<RenderStateSystem>().Register(*this);
    registered_ = true;
  }
}

Vector3 TrailRenderer::GetPosition(int index) const {
  return index >= 0 && static_cast<size_t>(index) < points_.size() ? points_[static_cast<size_t>(index)].position
                                                                   : Vector3::zero;
}

std::vector<Vector3> TrailRenderer::GetPositions() const {
  std::vector<Vector3> out;
  out.reserve(points_.size());
  for (const auto& p : points_) out.push_back(p.position);
  return out;
}

void TrailRenderer::AddPosition(const Vector3& position) {
  points_.push_back({position, clock_});
  // Clear leaves this set, so clearing a trail can also trigger autodestruct.
  hadPoints_ = true;
}

void TrailRenderer::Step(float deltaTime) {
  clock_ += deltaTime;
  // With time 5 and the clock at 12, points born before 7 go and one born at exactly 7 stays.
  const double oldest = clock_ - static_cast<double>(time);
  std::erase_if(points_, [&](const Point& p) { return p.birth < oldest; });
  if (emitting) {
    const Vector3 here = GetTransform().GetPosition();
    // An emptied trail gets a point at once while emitting, so autodestruct below can fire only
    // when emitting is off.
    if (points_.empty() || (here - points_.back().position).Magnitude() >= minVertexDistance) AddPosition(here);
  }
  if (autodestruct && hadPoints_ && points_.empty()) Destroy(&GetGameObject());
}

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& type) {
  type.Base<Renderer>()
      .Field("time", &TrailRenderer::time)
      .AtLeast(0.0)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .AtLeast(0.0);
  DescribeStrip(type).Field("emitting", &TrailRenderer::emitting).Field("autodestruct", &TrailRenderer::autodestruct);
}

}  // namespace engine
