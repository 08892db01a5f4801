#pragma once
// Aim: looks straight at the LookAt target (world up stays up).

#include "engine/camera/CameraStage.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {

class HardLookAt final : public CameraStage {
 public:
  static void Describe(TypeBuilder<HardLookAt>& type);
  std::unique_ptr<CameraStage> Clone() const override { return std::make_unique<HardLookAt>(*this); }
  CameraStageKind Kind() const override { return CameraStageKind::Aim; }
  void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) override;
};

}  // namespace engine
