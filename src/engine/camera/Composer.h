#pragma once
// Aim: turns toward the LookAt target (plus TrackedObjectOffset) so that it
// sits at (ScreenX, ScreenY) of the picture (0.5, 0.5 = centre), damping
// the yaw and pitch changes (seconds).

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class Composer final : public CameraStage {
 public:
  static void Describe(TypeBuilder<Composer>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<Composer>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Aim; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;

  Vector3 TrackedObjectOffset;
  float HorizontalDamping = 0.5f;
  float VerticalDamping = 0.5f;
  float ScreenX = 0.5f;
  float ScreenY = 0.5f;

 private:
  float lastYaw_ = 0.0f;
  float lastPitch_ = 0.0f;
  bool hasPrevious_ = false;
};

}  // namespace engine
