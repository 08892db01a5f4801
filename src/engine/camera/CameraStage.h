#pragma once
// One stage of a virtual camera's pipeline: body (where the camera is), aim
// (where it looks) or noise (shake on top). Stages are owned by their
// VirtualCamera and run in that order each rig update.

#include "engine/camera/CameraState.h"

#include <memory>

namespace engine {

class VirtualCamera;

enum class CameraStageKind { Body, Aim, Noise };

class CameraStage {
 public:
  virtual ~CameraStage() = default;
  virtual CameraStageKind Kind() const = 0;
  // deltaTime < 0: no previous frame to damp from (first live frame, a cut).
  virtual void Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) = 0;
  // A copy for a cloned camera; null when this stage cannot be copied (the clone is refused).
  virtual std::unique_ptr<CameraStage> Clone() const { return nullptr; }

  // The part of `delta` covered this step when 99% of a change is made in
  // dampTime seconds; all of it without damping or without a previous frame.
  static float Damp(float delta, float dampTime, float deltaTime);
  static Vector3 Damp(const Vector3& delta, const Vector3& dampTimes, float deltaTime);
};

}  // namespace engine
