#pragma once
// On the real camera: each frame (after LateUpdate, after the virtual
// cameras) picks the live virtual camera of highest priority — ties go to
// the most recently activated — and drives this object's transform and its
// Camera's lens from it, blending over DefaultBlend when the choice changes.
// A blend starts from the live outgoing camera, or from a still of the
// picture when that camera is no longer live or a blend was already running.
// CustomBlends choose the blend per pair of cameras (by object name): the
// exact pair first, then any camera to the incoming one, then the outgoing
// one to any camera, else DefaultBlend.

#include "engine/camera/CameraBlend.h"
#include "engine/camera/CameraState.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class VirtualCamera;

class CameraBrain : public Component {
 public:
  static void Describe(TypeBuilder<CameraBrain>& type);
  void OnEnable() override;

  VirtualCamera* ActiveVirtualCamera() const { return active_.Get(); }
  bool IsBlending() const { return blending_; }
  // 0..1 through the running blend (1 when not blending).
  float BlendProgress() const;
  float BlendDuration() const { return blending_ ? blendDuration_ : 0.0f; }
  // The camera being blended away from (null when it is a still or none).
  VirtualCamera* BlendingFrom() const { return blending_ ? from_.Get() : nullptr; }
  const CameraState& CurrentCameraState() const { return output_; }

  using ActivatedListener = std::function<void(VirtualCamera* incoming, VirtualCamera* outgoing)>;
  using BlendFinishedListener = std::function<void(VirtualCamera* camera)>;
  int AddCameraActivatedListener(ActivatedListener listener);
  int AddBlendFinishedListener(BlendFinishedListener listener);
  void RemoveListener(int id);

  // Chooses, blends and writes the camera; called by the rig.
  void ManualUpdate(float deltaTime);

  CameraBlendDefinition DefaultBlend;
  std::vector<CameraBlendPair> CustomBlends;
  bool IgnoreTimeScale = false;

  // The blend used from the camera named `from` (empty: none or gone) to the one named `to`.
  const CameraBlendDefinition& BlendBetween(const std::string& from, const std::string& to) const;

 private:
  VirtualCamera* Choose() const;
  void Apply(const CameraState& state);

  Ref<VirtualCamera> active_;
  std::string activeName_;  // kept for the blend choice after the camera is gone
  CameraBlendDefinition blend_;
  Ref<VirtualCamera> from_;
  CameraState fromStill_;
  CameraState output_;
  bool hasOutput_ = false;
  bool blending_ = false;
  float blendElapsed_ = 0.0f;
  float blendDuration_ = 0.0f;
  int nextListener_ = 1;
  std::vector<std::pair<int, ActivatedListener>> activated_;
  std::vector<std::pair<int, BlendFinishedListener>> finished_;
  bool registered_ = false;
};

}  // namespace engine
