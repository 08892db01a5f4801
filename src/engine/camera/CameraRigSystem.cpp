/*
 * Runs the camera rig's two steps of the frame over lists of references, dropping the dead ones
 * first. Groups are updated before virtual cameras, and those before brains, because a brain's
 * ManualUpdate reads the states just computed. At the end of the frame the real cameras render and
 * screen overlays go on top of them.
 */
#include "engine/camera/CameraRigSystem.h"

#include "engine/camera/ICameraDrawer.h"
#include "engine/render/Graphics.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>

namespace engine {

namespace {
template <class T>
void Compact(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}
}  // namespace

void CameraRigSystem::Register(VirtualCamera& camera) { cameras_.emplace_back(&camera); }
void CameraRigSystem::Register(TargetGroup& group) { groups_.emplace_back(&group); }
void CameraRigSystem::Register(CameraBrain& brain) { brains_.emplace_back(&brain); }

std::vector<VirtualCamera*> CameraRigSystem::LiveCameras() const {
  std::vector<VirtualCamera*> out;
  for (const auto& ref : cameras_) {
    // May be called between two prunings, so a reference can already be dead here.
    if (VirtualCamera* v = ref.Get(); v && v->IsLive()) out.push_back(v);
  }
  return out;
}

void CameraRigSystem::OnAfterLateUpdate() {
  Compact(groups_);
  Compact(cameras_);
  Compact(brains_);
  const TimeState& time = world_.GetTime();
  // Virtual cameras are updated once for all brains, so they share one delta and one aspect. A
  // single active brain with IgnoreTimeScale makes that delta unscaled, and the aspect comes from
  // the first active brain that has a Camera, else 16:9.
  bool unscaled = false;
  float aspect = 16.0f / 9.0f;
  bool haveAspect = false;
  for (const auto& ref : brains_) {
    CameraBrain* b = ref.Get();
    if (!b || !b->IsActiveAndEnabled()) continue;
    unscaled = unscaled || b->IgnoreTimeScale;
    if (const Camera* c = b->GetGameObject().GetComponent<Camera>(); c && !haveAspect) {
      aspect = c->GetAspect();
      haveAspect = true;
    }
  }
  const float dt = unscaled ? time.unscaledDeltaTime : time.deltaTime;

  // Each pass walks a copy, since an update may register something and grow the list being walked.
  // Newcomers are picked up from the next pass that copies their list.
  const std::vector<Ref<TargetGroup>> groups = groups_;
  for (const auto& ref : groups) {
    if (TargetGroup* g = ref.Get(); g && g->IsActiveAndEnabled()) g->DoUpdate();
  }
  const std::vector<Ref<VirtualCamera>> cameras = cameras_;
  for (const auto& ref : cameras) {
    if (VirtualCamera* v = ref.Get(); v && v->IsLive()) v->UpdateCameraState(dt, aspect);
  }
  const std::vector<Ref<CameraBrain>> brains = brains_;
  for (const auto& ref : brains) {
    CameraBrain* b = ref.Get();
    if (b && b->IsActiveAndEnabled()) b->ManualUpdate(b->IgnoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
  }
}

void CameraRigSystem::OnEndOfFrame() {
  std::vector<Camera*> cameras = Camera::allCameras();
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  // Rendering one camera may destroy or disable another, so each is checked again just before its
  // turn. Equal depths keep the order of allCameras.
  std::vector<Ref<Camera>> refs(cameras.begin(), cameras.end());
  for (const auto& ref : refs) {
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) c->Render();
  }
  if (ICameraDrawer* drawer = Camera::GetDrawer()) drawer->DrawScreenOverlays(Graphics::Screen());
}

}  // namespace engine
