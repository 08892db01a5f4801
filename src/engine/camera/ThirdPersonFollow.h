#pragma once
// Body: an over-the-shoulder rig behind the Follow target. From the target,
// out to the shoulder (ShoulderOffset, its x mirrored by CameraSide 0..1),
// up by VerticalArmLength, then CameraDistance back along the target's
// forward. The camera takes the target's rotation. Damping (seconds per
// axis, in the target's frame) smooths how the rig follows the target.

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class ThirdPersonFollow final : public CameraStage {
 public:
  static void Describe(TypeBuilder<ThirdPersonFollow>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<ThirdPersonFollow>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Body; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;

  Vector3 Damping{0.1f, 0.5f, 0.3f};
  Vector3 ShoulderOffset{0.5f, -0.4f, 0.0f};
  float VerticalArmLength = 0.4f;
  float CameraSide = 1.0f;
  float CameraDistance = 2.0f;

 private:
  Vector3 dampedTarget_;
  bool hasPrevious_ = false;
};

}  // namespace engine
