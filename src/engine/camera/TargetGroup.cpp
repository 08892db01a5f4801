/*
 * Reduces weighted transforms to one sphere and one box for cameras to frame. WeightedMembers does
 * the shared work of pulling members toward the average; DoUpdate stores the result and moves this
 * transform, while GetViewSpaceBounds measures afresh in a given view. The stored sphere is only
 * as recent as the last DoUpdate, whereas the view bounds read the members' current positions, so
 * DoUpdate has to run before the cameras use both.
 */
#include "engine/camera/TargetGroup.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

// The flag keeps a component that is enabled again from registering twice.
void TargetGroup::OnEnable() {
  if (!registered_) {
    World::Current().GetOrAddSystem<CameraRigSystem>().Register(*this);
    registered_ = true;
  }
}

// A target already in the list keeps its old weight and radius.
void TargetGroup::AddMember(Transform* target, float weight, float radius) {
  if (!target || FindMember(target) >= 0) return;
  targets.push_back({Ref<Transform>(target), weight, radius});
}

void TargetGroup::RemoveMember(const Transform* target) {
  const int i = FindMember(target);
  if (i >= 0) targets.erase(targets.begin() + i);
}

int TargetGroup::FindMember(const Transform* target) const {
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].target.Get() == target) return static_cast<int>(i);
  }
  return -1;
}

bool TargetGroup::IsEmpty() const {
  for (const auto& m : targets) {
    if (m.target && m.weight > 0.0f) return false;
  }
  return true;
}

// The first pass finds the average and the largest weight, the second pulls each member in. With
// weights 2 and 1 at x = 0 and 9 the average is 3; the lighter member has factor 0.5, so it counts
// at x = 6 with half its radius. When no member counts, the list is empty and average is left
// unwritten.
std::vector<TargetGroup::Weighted> TargetGroup::WeightedMembers(Vector3* average) const {
  float total = 0.0f;
  float largest = 0.0f;
  Vector3 sum;
  for (const auto& m : targets) {
    if (!m.target || m.weight <= 0.0f) continue;
    sum += m.target->GetPosition() * m.weight;
    total += m.weight;
    largest = Mathf::Max(largest, m.weight);
  }
  std::vector<Weighted> out;
  if (total <= 0.0f) return out;
  const Vector3 mean = sum / total;
  if (average) *average = mean;
  for (const auto& m : targets) {
    if (!m.target || m.weight <= 0.0f) continue;
    const float f = m.weight / largest;
    out.push_back({Vector3::LerpUnclamped(mean, m.target->GetPosition(), f), Mathf::Max(0.0f, m.radius) * f});
  }
  return out;
}

void TargetGroup::DoUpdate() {
  Vector3 average;
  const auto members = WeightedMembers(&average);
  if (members.empty()) {
    // An empty group collapses to a point at its own transform, which is not moved.
    sphere_ = {GetTransform().GetPosition(), 0.0f};
    box_ = Bounds(sphere_.center, Vector3::zero);
    return;
  }
  Bounds box(members[0].position, Vector3::zero);
  for (const auto& m : members) {
    box.Encapsulate(m.position - Vector3(m.radius, m.radius, m.radius));
    box.Encapsulate(m.position + Vector3(m.radius, m.radius, m.radius));
  }
  box_ = box;
  const Vector3 center = positionMode == TargetGroupPositionMode::GroupCenter ? box.center : average;
  float radius = 0.0f;
  // The smallest sphere around the chosen centre that holds every pulled member sphere.
  for (const auto& m : members) radius = Mathf::Max(radius, (m.position - center).Magnitude() + m.radius);
  sphere_ = {center, radius};
  GetTransform().SetPosition(center);
  if (rotationMode == TargetGroupRotationMode::GroupAverage) {
    Quaternion sum(0.0f, 0.0f, 0.0f, 0.0f);
    for (const auto& m : targets) {
      if (!m.target || m.weight <= 0.0f) continue;
      Quaternion q = m.target->GetRotation();
      // q and -q are the same rotation but would cancel in the sum, so each is flipped to the
      // sum's side. The first meets a zero sum and stays as it is.
      if (Quaternion::Dot(q, sum) < 0.0f) q = Quaternion(-q.x, -q.y, -q.z, -q.w);
      sum = Quaternion(sum.x + q.x * m.weight, sum.y + q.y * m.weight, sum.z + q.z * m.weight, sum.w + q.w * m.weight);
    }
    GetTransform().SetRotation(Quaternion::Normalize(sum));
  }
}

// Only the centres are rotated into the view frame; a sphere's radius is the same along any axes.
// With no counting members the result is a default box, so callers check IsEmpty first.
Bounds TargetGroup::GetViewSpaceBounds(const Vector3& position, const Quaternion& rotation) const {
  const auto members = WeightedMembers(nullptr);
  const Quaternion inverse = Quaternion::Inverse(rotation);
  Bounds box;
  bool first = true;
  for (const auto& m : members) {
    const Vector3 p = inverse * (m.position - position);
    const Vector3 r(m.radius, m.radius, m.radius);
    if (first) {
      box = Bounds(p, r * 2.0f);
      first = false;
    } else {
      box.Encapsulate(p - r);
      box.Encapsulate(p + r);
    }
  }
  return box;
}

// AddMember does not apply these lower bounds; WeightedMembers copes by skipping weights of 0 or
// less and raising negative radii to 0.
void TargetGroupMember::Describe(TypeBuilder<TargetGroupMember>& type) {
  type.Field("target", &TargetGroupMember::target)
      .Field("weight", &TargetGroupMember::weight)
      .AtLeast(0.0)
      .Field("radius", &TargetGroupMember::radius)
      .AtLeast(0.0);
}

void TargetGroup::Describe(TypeBuilder<TargetGroup>& type) {
  type.Field("targets", &TargetGroup::targets)
      .Field("positionMode", &TargetGroup::positionMode)
      .Field("rotationMode", &TargetGroup::rotationMode)
      .Operation("DoUpdate", &TargetGroup::DoUpdate);
}

}  // namespace engine
