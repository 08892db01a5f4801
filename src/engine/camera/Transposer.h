#pragma once
// Body: keeps the camera at FollowOffset from the Follow target, the offset
// read in world axes or in the target's frame (BindingMode). Damping is
// seconds per axis of that frame, applied to how the camera follows the
// target's moves (a new offset takes effect at once).

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

enum class TransposerBindingMode { WorldSpace, LockToTarget, LockToTargetWithWorldUp };

class Transposer final : public CameraStage {
 public:
  static void Describe(TypeBuilder<Transposer>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<Transposer>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Body; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;

  TransposerBindingMode BindingMode = TransposerBindingMode::LockToTargetWithWorldUp;
  Vector3 FollowOffset{0.0f, 0.0f, -10.0f};
  Vector3 Damping{1.0f, 1.0f, 1.0f};

 private:
  Vector3 dampedTarget_;
  bool hasPrevious_ = false;
};

}  // namespace engine
