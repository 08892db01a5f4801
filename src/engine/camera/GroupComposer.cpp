/*
 * Frames a target group in four steps: aim at the centre of its sphere, measure its box in the
 * view frame, turn that into the picture height wanted at the box's near face, then meet that
 * height by distance, field of view or both. The dolly is settled first and the zoom works from
 * the resulting distance. Between updates the stage keeps its last field of view and, when a Body
 * stage exists, its last dolly. A negative deltaTime makes those two start afresh.
 */
#include "engine/camera/GroupComposer.h"

#include "engine/core/serialization/TypeBuilder.h"

#include "engine/camera/TargetGroup.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace engine {

void GroupComposer::Mutate(VirtualCamera& camera, CameraState& state, float deltaTime) {
  Transform* lookAt = camera.LookAt.Get();
  TargetGroup* group = lookAt ? lookAt->GetGameObject().GetComponent<TargetGroup>() : nullptr;
  if (!group || group->IsEmpty()) {
    if (!state.hasLookAt) return;
    const Vector3 direction = state.referenceLookAt - state.rawPosition;
    if (direction.SqrMagnitude() >= 1e-10f) state.rawOrientation = Quaternion::LookRotation(direction, Vector3::up);
    return;
  }
  const Vector3 center = group->GetSphere().center;
  Vector3 direction = center - state.rawPosition;
  // With the camera on the centre there is no direction to normalise, so the current view
  // direction stands in. Being a unit vector, it also makes the distance 1 instead of 0.
  if (direction.SqrMagnitude() < 1e-10f) direction = state.rawOrientation * Vector3::forward;
  const Quaternion rotation = Quaternion::LookRotation(direction, Vector3::up);
  float distance = direction.Magnitude();

  const Bounds view = group->GetViewSpaceBounds(center - rotation * Vector3::forward * distance, rotation);
  const float aspect = state.aspect > 0.0f ? state.aspect : 1.0f;
  const float width = view.size().x;
  const float height = view.size().y;
  float framed = height;
  switch (FramingMode) {
    case GroupFramingMode::Horizontal:
      // A width is turned into the picture height that shows it: width 8 at aspect 2 needs height
      // 4.
      framed = width / aspect;
      break;
    case GroupFramingMode::Vertical:
      framed = height;
      break;
    case GroupFramingMode::HorizontalAndVertical:
      framed = Mathf::Max(width / aspect, height);
      break;
  }
  const float size = GroupFramingSize > 1e-4f ? GroupFramingSize : 1e-4f;
  // The group may fill only this share of the picture: a framed height of 4 at size 0.8 asks for a
  // picture 5 high.
  const float wanted = framed / size;
  lastHeight_ = wanted;
  const float depthHalf = view.extents.z;

  if (AdjustmentMode != GroupAdjustmentMode::ZoomOnly) {
    const float tanHalf = std::tan(state.lens.fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Solves for the distance at which the near face sees the wanted height, then adds half the
    // depth to reach the centre. Wanted 10 at 90 degrees gives 5, and a half depth of 2 makes 7.
    // From distance 10 the dolly is then -3, so negative values move in.
    const float target = (tanHalf > 1e-6f ? wanted * 0.5f / tanHalf : distance) + depthHalf;
    const float wantedDolly = Mathf::Clamp(target - distance, -MaxDollyIn, MaxDollyOut);
    float dolly = Damp(wantedDolly, FrameDamping, deltaTime);
    if (camera.GetStage(CameraStageKind::Body)) {
      // A body places the camera afresh each frame: the dolly is then this
      // stage's own offset from there, damped toward the wanted one, so it
      // settles on the framing whatever the frame length. Without a body the
      // camera starts from its last pose, which already holds the dolly.
      dolly = (deltaTime < 0.0f || !hasDolly_) ? wantedDolly
                                               : lastDolly_ + Damp(wantedDolly - lastDolly_, FrameDamping, deltaTime);
      lastDolly_ = dolly;
      hasDolly_ = true;
    }
    // The inner Max keeps the range valid when MaximumDolly is set below MinimumDolly.
    distance = Mathf::Clamp(distance + dolly, MinimumDolly, Mathf::Max(MinimumDolly, MaximumDolly));
  }
  float fov = state.lens.fieldOfView;
  if (AdjustmentMode != GroupAdjustmentMode::DollyOnly) {
    // The floor keeps the division below valid when the camera is inside the group's depth.
    const float nearFace = Mathf::Max(distance - depthHalf, 1e-3f);
    // The inverse of the dolly formula: wanted 10 at a near face 5 away gives 2 * atan(1) = 90
    // degrees, which the default MaximumFOV cuts to 60.
    const float targetFov = Mathf::Clamp(2.0f * std::atan(wanted * 0.5f / nearFace) * Mathf::Rad2Deg, MinimumFOV,
                                         Mathf::Max(MinimumFOV, MaximumFOV));
    // Damps from lastFov_ because the camera reloads its lens from its own settings before each
    // update. The initial -1 marks that there is no earlier value, so the first zoom snaps.
    fov = (lastFov_ < 0.0f || deltaTime < 0.0f) ? targetFov
                                                : lastFov_ + Damp(targetFov - lastFov_, FrameDamping, deltaTime);
    lastFov_ = fov;
  }
  state.lens.fieldOfView = fov;
  state.rawOrientation = rotation;
  state.rawPosition = center - rotation * Vector3::forward * distance;
}

void GroupComposer::Describe(TypeBuilder<GroupComposer>& type) {
  type.Field("GroupFramingSize", &GroupComposer::GroupFramingSize)
      .Field("FramingMode", &GroupComposer::FramingMode)
      .Field("AdjustmentMode", &GroupComposer::AdjustmentMode)
      .Field("FrameDamping", &GroupComposer::FrameDamping)
      .Field("MaxDollyIn", &GroupComposer::MaxDollyIn)
      .Field("MaxDollyOut", &GroupComposer::MaxDollyOut)
      .Field("MinimumDolly", &GroupComposer::MinimumDolly)
      .Field("MaximumDolly", &GroupComposer::MaximumDolly)
      .Field("MinimumFOV", &GroupComposer::MinimumFOV)
      .Field("MaximumFOV", &GroupComposer::MaximumFOV);
}

}  // namespace engine
