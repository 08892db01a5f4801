/*
 * Runs a camera's stages over a fresh state each update and publishes the result. The state starts
 * from the transform and the Lens settings, passes through each filled stage slot, and is then
 * stored, with its raw pose written back to the transform as the next update's start. Enabling the
 * camera gives it a new activation stamp and makes its next update snap instead of damp.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/TargetGroup.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

namespace {
std::uint64_t& ActivationCounter() {
  static std::uint64_t counter = 0;
  return counter;
}

// With the kind as a template argument the two lambdas need no captures.
template <CameraStageKind Kind>
void StageField(TypeBuilder<VirtualCamera>& type, const char* name) {
  type.FieldWith(
      name,
      [](VirtualCamera& camera, const Json& value, LoadContext& ctx) {
        return CameraStage::ReadField(camera, Kind, value, ctx);
      },
      [](const VirtualCamera& camera, Json& out, WriteContext& ctx) {
        CameraStage::WriteField(camera, Kind, out, ctx);
      });
}

}  // namespace

VirtualCamera::VirtualCamera() = default;
VirtualCamera::~VirtualCamera() = default;

void VirtualCamera::OnEnable() {
  if (!registered_) {
    World::Current().GetOrAddSystem<CameraRigSystem>().Register(*this);
    registered_ = true;
  }
  // Incremented before use, so the first stamp is 1 and 0 means never enabled.
  activation_ = ++ActivationCounter();
  previousValid_ = false;
}

// Registration is kept; IsLive already turns false when the component is disabled.
void VirtualCamera::OnDisable() {}

// The stage's own kind picks the slot, so a second stage of that kind destroys the first. Null is
// ignored; RemoveStage empties a slot.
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
    // An empty group has no useful centre, so its object's own position is used.
    state.referenceLookAt = group && !group->IsEmpty() ? group->GetSphere().center : look->GetPosition();
  }
  // Stages read a negative time as having no valid history and jump straight to their goal.
  const float dt = previousValid_ ? deltaTime : -1.0f;
  // Slots run in the numeric order of their kinds, each stage working on what the earlier ones
  // wrote.
  for (auto& stage : stages_) {
    if (stage) stage->Mutate(*this, state, dt);
  }
  state_ = state;
  // Corrections such as noise stay in state_ only; written here, they would leak into the next
  // update's starting pose and build up.
  t.SetPositionAndRotation(state.rawPosition, state.rawOrientation);
  previousValid_ = true;
}

void VirtualCamera::Describe(TypeBuilder<VirtualCamera>& type) {
  type.Field("Priority", &VirtualCamera::Priority)
      .Field("Follow", &VirtualCamera::Follow)
      .Field("LookAt", &VirtualCamera::LookAt)
      .Field("Lens", &VirtualCamera::Lens);
  // Stages named by type in scene data: {"type": "Composer", "fields": {...}}.
  StageField<CameraStageKind::Body>(type, "Body");
  StageField<CameraStageKind::Aim>(type, "Aim");
  StageField<CameraStageKind::Noise>(type, "Noise");
  type
      // Stages are added from code; each copies itself or the clone is refused.
      .CloneOrRefuse([](const VirtualCamera& from, VirtualCamera& to) -> std::string {
        // An empty string means success; any other text is the reason for refusal.
        for (const auto& stage : from.stages_) {
          if (!stage) continue;
          std::unique_ptr<CameraStage> copy = stage->Clone();
          if (!copy)
            return "a camera stage of kind " + std::to_string(static_cast<int>(stage->Kind())) + " cannot be copied";
          to.SetStage(std::move(copy));
        }
        return {};
      });
}

}  // namespace engine
