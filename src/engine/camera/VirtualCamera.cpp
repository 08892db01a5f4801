#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/TargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::uint64_t& ActivationCounter() {
  static std::uint64_t counter = 0;
  return counter;
}
}  // namespace

VirtualCamera::VirtualCamera() = default;
VirtualCamera::~VirtualCamera() = default;

void VirtualCamera::OnEnable() {
  if (!registered_) {
    World::Current().GetOrAddSystem<CameraRigSystem>().Register(*this);
    registered_ = true;
  }
  activation_ = ++ActivationCounter();
  previousValid_ = false;
}

void VirtualCamera::OnDisable() {}

void VirtualCamera::SetStage(std::unique_ptr<CameraStage> stage) {
  if (!stage) return;
  stages_[static_cast<size_t>(stage->Kind())] = std::move(stage);
}

void VirtualCamera::RemoveStage(CameraStageKind kind) { stages_[static_cast<size_t>(kind)].reset(); }

void VirtualCamera::UpdateCameraState(float deltaTime, float aspect) {
  Transform& t = GetTransform();
  CameraState state;
  state.rawPosition = t.GetPosition();
  state.rawOrientation = t.GetRotation();
  state.lens = Lens;
  state.aspect = aspect;
  if (Transform* look = LookAt.Get()) {
    state.hasLookAt = true;
    const TargetGroup* group = look->GetGameObject().GetComponent<TargetGroup>();
    state.referenceLookAt = group && !group->IsEmpty() ? group->GetSphere().center : look->GetPosition();
  }
  const float dt = previousValid_ ? deltaTime : -1.0f;
  for (auto& stage : stages_) {
    if (stage) stage->Mutate(*this, state, dt);
  }
  state_ = state;
  t.SetPositionAndRotation(state.rawPosition, state.rawOrientation);
  previousValid_ = true;
}

}  // namespace engine
