/*
 * Turns the live virtual cameras into one pose and lens on the brain's own object. ManualUpdate
 * asks Choose for a winner, and when that differs from active_ it picks a blend, records where the
 * blend starts and tells the activation listeners. It then mixes that start with the winner's
 * state and passes the result to Apply. Apply keeps it in output_, which is both the current
 * picture and the still that the next blend can start from. OnEnable must have registered the
 * brain with the rig system for these updates to arrive.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void CameraBrain::OnEnable() {
  // Enabling again must not add a second entry: the rig would then update this brain twice a frame
  // and blends would run at double speed.
  if (!registered_) {
    World::Current().GetOrAddSystem<CameraRigSystem>().Register(*this);
    registered_ = true;
  }
}

float CameraBrain::BlendProgress() const {
  if (!blending_) return 1.0f;
  return blendDuration_ > 0.0f ? Mathf::Clamp01(blendElapsed_ / blendDuration_) : 1.0f;
}

int CameraBrain::AddCameraActivatedListener(ActivatedListener listener) {
  activated_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

int CameraBrain::AddBlendFinishedListener(BlendFinishedListener listener) {
  finished_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void CameraBrain::RemoveListener(int id) {
  // Both lists draw ids from the one counter, so an id matches in at most one of them.
  std::erase_if(activated_, [id](const auto& p) { return p.first == id; });
  std::erase_if(finished_, [id](const auto& p) { return p.first == id; });
}

VirtualCamera* CameraBrain::Choose() const {
  const CameraRigSystem* rig = World::Current().GetSystem<CameraRigSystem>();
  if (!rig) return nullptr;
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : rig->LiveCameras()) {
    if (!best || v->Priority > best->Priority ||
        (v->Priority == best->Priority && v->ActivationStamp() > best->ActivationStamp())) {
      best = v;
    }
  }
  return best;
}

const CameraBlendDefinition& CameraBrain::BlendBetween(const std::string& from, const std::string& to) const {
  const std::string any = CameraBlendPair::kAnyCamera;
  auto find = [&](const std::string& a, const std::string& b) -> const CameraBlendDefinition* {
    for (const auto& pair : CustomBlends) {
      if (pair.From == a && pair.To == b) return &pair.Blend;
    }
    return nullptr;
  };
  if (const auto* exact = find(from, to)) return *exact;
  if (const auto* toThis = find(any, to)) return *toThis;
  if (const auto* fromThis = find(from, any)) return *fromThis;
  return DefaultBlend;
}

void CameraBrain::ManualUpdate(float deltaTime) {
  VirtualCamera* best = Choose();
  VirtualCamera* outgoing = active_.Get();
  if (best != outgoing) {
    const std::string incomingName = best ? best->GetGameObject().GetName() : std::string();
    const std::string outgoingName = outgoing ? outgoing->GetGameObject().GetName() : activeName_;
    blend_ = BlendBetween(outgoingName, incomingName);
    // The very first picture has nothing to blend from, so it snaps to the camera whatever the
    // blend says.
    if (best && hasOutput_ && !blend_.IsCut()) {
      const bool liveSource = outgoing && outgoing->IsLive() && !blending_;
      from_ = liveSource ? outgoing : nullptr;
      // Taken even when the source is live, so the blend still has a start if that camera is
      // destroyed or stops being live midway.
      fromStill_ = output_;
      blending_ = true;
      blendElapsed_ = 0.0f;
      blendDuration_ = blend_.time;
    } else {
      blending_ = false;
      from_ = nullptr;
    }
    active_ = best;
    activeName_ = incomingName;
    // A listener may add or remove listeners, hence the copy, or destroy this brain, hence the
    // check after each call before any member is touched again.
    const Ref<CameraBrain> self(this);
    const auto listeners = activated_;
    for (const auto& [id, listener] : listeners) {
      if (listener) listener(best, outgoing);
      if (!self) return;
    }
  }
  // Read again because a listener may have destroyed the new camera. With none left, the transform
  // and lens stay as last written.
  VirtualCamera* current = active_.Get();
  if (!current) {
    blending_ = false;
    return;
  }
  CameraState state = current->GetState();
  if (blending_) {
    blendElapsed_ += deltaTime;
    // With a 2 second ease in-out blend, 0.5 seconds in gives t = 0.25 and a weight of 0.25 * 0.25
    // * 2.5, about 0.16.
    const float t = blendDuration_ > 0.0f ? blendElapsed_ / blendDuration_ : 1.0f;
    if (t >= 1.0f) {
      blending_ = false;
      from_ = nullptr;
    } else {
      VirtualCamera* source = from_.Get();
      const CameraState& start = source && source->IsLive() ? source->GetState() : fromStill_;
      if (source && !source->IsLive()) from_ = nullptr;  // frozen from here on
      if (!from_) fromStill_ = start;
      state = CameraState::Lerp(start, state, blend_.Evaluate(t));
    }
    Apply(state);
    // True only in the frame where t reaches 1, so listeners hear once, after the final picture is
    // applied. A blend replaced by another switch reports nothing.
    if (!blending_) {
      const Ref<CameraBrain> self(this);
      const auto listeners = finished_;
      for (const auto& [id, listener] : listeners) {
        if (listener) listener(current);
        if (!self) return;
      }
    }
    return;
  }
  Apply(state);
}

void CameraBrain::Apply(const CameraState& state) {
  output_ = state;
  hasOutput_ = true;
  GetTransform().SetPositionAndRotation(state.FinalPosition(), state.FinalOrientation());
  if (Camera* camera = GetGameObject().GetComponent<Camera>()) {
    camera->fieldOfView = state.lens.fieldOfView;
    camera->nearClipPlane = state.lens.nearClipPlane;
    camera->farClipPlane = state.lens.farClipPlane;
  }
}

void CameraBrain::Describe(TypeBuilder<CameraBrain>& type) {
  type.Field("DefaultBlend", &CameraBrain::DefaultBlend)
      .Field("CustomBlends", &CameraBrain::CustomBlends)
      .Field("IgnoreTimeScale", &CameraBrain::IgnoreTimeScale);
}

}  // namespace engine
