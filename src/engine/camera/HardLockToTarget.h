/*
 * Keeps a point of its own that trails the Follow target and writes only the raw position from it.
 */
#pragma once
// Body: the camera sits on the Follow target (optionally damped).

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class HardLockToTarget final : public CameraStage {
 public:
  static void Describe(TypeBuilder<HardLockToTarget>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<HardLockToTarget>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Body; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;

  // One value serves all three axes.
  float Damping = 0.0f;

 private:
  Vector3 damped_;
  // False until an update finds a target; that update snaps damped_ onto it.
  bool hasPrevious_ = false;
};

}  // namespace engine
