#pragma once
// A virtual camera: a wish for where the real camera should be, made from a
// body, an aim and a noise stage. It is live while it is enabled and its
// object active; a CameraBrain shows the live camera of highest Priority
// (ties: the most recently activated). The rig updates live cameras after
// LateUpdate and moves each one's transform to its raw pose (noise excluded).

#include "engine/camera/CameraStage.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class VirtualCamera : public Component {
 public:
  static void Describe(TypeBuilder<VirtualCamera>& type);
  VirtualCamera();
  ~VirtualCamera() override;

  void OnEnable() override;
  void OnDisable() override;

  // Adds (replacing the stage of the same kind) and returns a stage.
  template <class T>
  T* AddStage() {
    auto stage = std::make_unique<T>();
    T* raw = stage.get();
    SetStage(std::move(stage));
    return raw;
  }
  void SetStage(std::unique_ptr<CameraStage> stage);
  void RemoveStage(CameraStageKind kind);
  CameraStage* GetStage(CameraStageKind kind) const { return stages_[static_cast<size_t>(kind)].get(); }
  template <class T>
  T* GetStage() const {
    for (const auto& s : stages_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  bool IsLive() const { return IsActiveAndEnabled(); }
  // Rises each time the camera becomes enabled; larger is more recent.
  std::uint64_t ActivationStamp() const { return activation_; }
  const CameraState& GetState() const { return state_; }
  // The next update starts without damping (after a teleport of the targets).
  void InvalidatePreviousState() { previousValid_ = false; }

  // Runs the stages; called by the rig once per frame for live cameras.
  void UpdateCameraState(float deltaTime, float aspect);

  int Priority = 10;
  Ref<Transform> Follow;
  Ref<Transform> LookAt;
  LensSettings Lens;

 private:
  std::array<std::unique_ptr<CameraStage>, 3> stages_;
  CameraState state_;
  std::uint64_t activation_ = 0;
  bool previousValid_ = false;
  bool registered_ = false;
};

}  // namespace engine
