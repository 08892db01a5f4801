#pragma once
// Aim: looks straight at the LookAt target (world up stays up).

#include "engine/camera/CameraStage.h"

namespace engine {

class HardLookAt final : public CameraStage {
 public:
  CameraStageKind Kind() const override { return CameraStageKind::Aim; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;
};

}  // namespace engine
