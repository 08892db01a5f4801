#pragma once
// A weighted group of transforms that cameras frame as one. Each member has
// a weight and a radius; a member of weight w counts as pulled from the
// weighted average toward its own position by w / (largest weight), with its
// radius scaled the same way, so heavier members dominate the framing.
// DoUpdate computes the group and moves this object's transform to its
// position; the camera rig calls it every frame before the cameras.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"

#include <vector>

namespace engine {

struct TargetGroupMember {
  static void Describe(TypeBuilder<TargetGroupMember>& type);
  Ref<Transform> target;
  float weight = 1.0f;
  float radius = 0.0f;
};

struct BoundingSphere {
  Vector3 center;
  float radius = 0.0f;
};

enum class TargetGroupPositionMode { GroupCenter, GroupAverage };
enum class TargetGroupRotationMode { Manual, GroupAverage };

class TargetGroup : public Component {
 public:
  static void Describe(TypeBuilder<TargetGroup>& type);
  void OnEnable() override;

  void AddMember(Transform* target, float weight, float radius);
  void RemoveMember(const Transform* target);
  // -1 when absent.
  int FindMember(const Transform* target) const;

  // Recomputes now (also moves this transform).
  void DoUpdate();
  // No live member with a positive weight.
  bool IsEmpty() const;
  const BoundingSphere& GetSphere() const { return sphere_; }
  const Bounds& GetBoundingBox() const { return box_; }
  // Member spheres boxed in the frame of a camera at `position` looking along `rotation`.
  Bounds GetViewSpaceBounds(const Vector3& position, const Quaternion& rotation) const;

  std::vector<TargetGroupMember> targets;
  TargetGroupPositionMode positionMode = TargetGroupPositionMode::GroupCenter;
  TargetGroupRotationMode rotationMode = TargetGroupRotationMode::Manual;

 private:
  struct Weighted {
    Vector3 position;
    float radius;
  };
  std::vector<Weighted> WeightedMembers(Vector3* average) const;
  BoundingSphere sphere_;
  Bounds box_;
  bool registered_ = false;
};

}  // namespace engine
