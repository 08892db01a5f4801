#pragma once
// Aim for a TargetGroup on the LookAt object: looks at the group's centre
// and keeps the group at GroupFramingSize of the picture (width, height or
// both, by FramingMode) by moving the camera along its view line (dolly,
// within MinimumDolly..MaximumDolly from the group and MaxDollyIn/Out per
// step) and/or by changing the field of view (MinimumFOV..MaximumFOV).
// FrameDamping (seconds) smooths both. Without a group it aims like
// HardLookAt.

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

enum class GroupFramingMode { Horizontal, Vertical, HorizontalAndVertical };
enum class GroupAdjustmentMode { ZoomOnly, DollyOnly, DollyThenZoom };

class GroupComposer final : public CameraStage {
 public:
  static void Describe(TypeBuilder<GroupComposer>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<GroupComposer>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Aim; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;

  float GroupFramingSize = 0.8f;
  GroupFramingMode FramingMode = GroupFramingMode::HorizontalAndVertical;
  GroupAdjustmentMode AdjustmentMode = GroupAdjustmentMode::ZoomOnly;
  float FrameDamping = 2.0f;
  float MaxDollyIn = 5000.0f;
  float MaxDollyOut = 5000.0f;
  float MinimumDolly = 1.0f;
  float MaximumDolly = 5000.0f;
  float MinimumFOV = 3.0f;
  float MaximumFOV = 60.0f;

  // Height of the picture at the group's near face that the last update framed.
  float LastFramedHeight() const { return lastHeight_; }

 private:
  float lastFov_ = -1.0f;
  float lastDolly_ = 0.0f;
  bool hasDolly_ = false;
  float lastHeight_ = 0.0f;
};

}  // namespace engine
