/*
 * Keeps the camera pivot on the head point and turns it by drag, by button or by a running
 * routine. LateUpdate moves the pivot first, then turns it unless isCameraRotating or
 * isRotatingByButton says that other code has it. The drag path moves targetAngleH and
 * targetAngleV, damps angleH and angleV toward them, and lets ApplyAngles write the rotation.
 * RotateHead sets rotation, angles and targets together, which is what stops the next damped step
 * from pulling the view back.
 */
#include "Camera/RotateHeadPos.h"

#include "Camera/CameraTouchingRaycastUpdate.h"
#include "Camera/FixedHeadPos.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace game {
namespace {

constexpr float kSmoothTime = 0.1f;
// A dot of 0.999999 is an angle of about 0.16 degrees between the two rotations.
constexpr float kSameRotationDot = 0.999999f;

// A transform that is set is marked moved, and the occluder volume under the
// pivot is then synced into the physics world again: a pivot at rest sets nothing.
bool Same(const engine::Vector3& a, const engine::Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const engine::Quaternion& a, const engine::Quaternion& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

}  // namespace

// Euler angles may come back as 0 to 360, so 350 becomes -10 here. Callers negate the result,
// because angleV has the opposite sign to Euler x.
float RotateHeadPos::SignedPitch(const engine::Quaternion& rotation) {
  return engine::Mathf::DeltaAngle(0.0f, rotation.EulerAngles().x);
}

void RotateHeadPos::Awake() {
  selfTransform = &GetTransform();
  // The view starts the way the pivot is placed in the scene.
  RotateHead(GetTransform().GetLocalRotation());
}

engine::Transform* RotateHeadPos::HeadPoint() const {
  FixedHeadPos* head = fixedHeadPos.Get();
  // A pivot placed in a scene apart from the player prefab finds the head
  // point through the player's entity.
  if (!head) {
    if (PlayerCharacter* p = player.Get()) head = p->fixed_head_pos.Get();
  }
  return head ? &head->GetTransform() : nullptr;
}

// Rebuilds the rotation from the two angles with no roll, so tilt set by other code is gone after
// this.
void RotateHeadPos::ApplyAngles() {
  const engine::Quaternion rotation = engine::Quaternion::Euler(-angleV, angleH, 0).Normalized();
  if (!Same(rotation, GetTransform().GetLocalRotation())) GetTransform().SetLocalRotation(rotation);
}

void RotateHeadPos::LateUpdate() {
  if (engine::Transform* head = HeadPoint()) {
    const engine::Vector3 at = head->GetPosition();
    if (!Same(at, GetTransform().GetPosition())) GetTransform().SetPosition(at);
  }
  // The position above is followed even while the rotation belongs to a routine or a button.
  if (isCameraRotating || isRotatingByButton) return;
  const float dt = engine::Time::DeltaTime();
  // With drag turning off, the pivot swings toward the player's own rotation instead.
  if (!isCanMouseRotate) {
    DelayRotate(speed_rotate, dt);
    return;
  }
  float dx = 0.0f;
  float dy = 0.0f;
  if (CameraTouchingRaycastUpdate* touch = cameraTouchingRaycastUpdate.Get(); touch && touch->isRotating) {
    dx = touch->rotateDeltaX;
    dy = touch->rotateDeltaY;
    touch->isRotating = false;  // each drag step turns the pivot once
  }
  lastX = dx;
  lastY = dy;
  // The drag gives the direction only: a step of a pixel or more turns at full speed.
  targetAngleH += horizontalAimingSpeed * engine::Mathf::Clamp(dx, -1.0f, 1.0f) * dt;
  // The target is clamped, not the damped angle, so the view eases into the limit. The horizontal
  // target has no limit and may pass 360, which keeps the damping from jumping at a full turn.
  targetAngleV = engine::Mathf::Clamp(targetAngleV + dt * verticalAimingSpeed * engine::Mathf::Clamp(dy, -1.0f, 1.0f),
                                      minVerticalAngle, maxVerticalAngle);
  angleH = engine::Mathf::SmoothDamp(angleH, targetAngleH, angleHVelocity, kSmoothTime, engine::Mathf::Infinity, dt);
  angleV = engine::Mathf::SmoothDamp(angleV, targetAngleV, angleVVelocity, kSmoothTime, engine::Mathf::Infinity, dt);
  ApplyAngles();
}

// Current and target angles are set alike, so the damping has no distance left to cover. The
// vertical limits are not applied here.
void RotateHeadPos::RotateHead(const engine::Quaternion& rotation) {
  GetTransform().SetLocalRotation(rotation);
  targetAngleV = angleV = -SignedPitch(rotation);
  targetAngleH = angleH = rotation.EulerAngles().y;
}

void RotateHeadPos::SetAngleToRotationNow(float plusX) {
  const engine::Vector3 euler = GetTransform().GetLocalEulerAngles();
  const engine::Quaternion turned = engine::Quaternion::Euler(euler.x + plusX, euler.y, euler.z);
  GetTransform().SetLocalRotation(turned);
  angleV = -SignedPitch(turned);
  angleH = turned.EulerAngles().y;
}

// Holds the pitch within the limits and drops the roll. With a maximum of 30, an Euler x of 300
// reads as -60, so v is 60, is cut to 30 and goes back as -30.
engine::Quaternion RotateHeadPos::ClampQuaternion(const engine::Quaternion& rotation) const {
  const float v = engine::Mathf::Clamp(-SignedPitch(rotation), minVerticalAngle, maxVerticalAngle);
  return engine::Quaternion::Euler(-v, rotation.EulerAngles().y, 0);
}

void RotateHeadPos::RotateHeadToTarget(const engine::Transform& target) {
  PlayerCharacter* p = player.Get();
  const engine::Vector3 from = p ? p->GetTransform().GetPosition() : GetTransform().GetPosition();
  const engine::Vector3 look = engine::Quaternion::LookRotation(target.GetPosition() - from).EulerAngles();
  // The pitch is fixed at 10 whatever the target's height, which leaves angleV at -10.
  RotateHead(engine::Quaternion::Euler(10.0f, look.y, look.z));
}

void RotateHeadPos::DelayRotate(float speed, float deltaTime) {
  PlayerCharacter* p = player.Get();
  if (!p) return;
  const engine::Quaternion from = GetTransform().GetLocalRotation();
  const engine::Quaternion to = p->GetTransform().GetLocalRotation();
  // The absolute value matters because a quaternion and its negative are the same rotation. Once
  // this close, the pivot takes the player's rotation exactly.
  if (std::fabs(engine::Quaternion::Dot(from, to)) > kSameRotationDot) {
    GetTransform().SetLocalRotation(to);
    return;
  }
  GetTransform().SetLocalRotation(engine::Quaternion::RotateTowards(from, to, speed * deltaTime));
}

void RotateHeadPos::SmoothRotateToPlayer() {
  if (PlayerCharacter* p = player.Get()) {
    const engine::Quaternion from = GetTransform().GetLocalRotation();
    GetTransform().SetLocalRotation(engine::Quaternion::Normalize(
        engine::Quaternion::Lerp(from, p->GetTransform().GetLocalRotation(), engine::Time::DeltaTime() * 3.0f)));
  }
  // Set even without a player; from then on LateUpdate leaves the rotation alone until something
  // clears the flag.
  isRotatingByButton = true;
}

void RotateHeadPos::RotateToPlayer() {
  if (PlayerCharacter* p = player.Get()) GetTransform().SetLocalRotation(p->GetTransform().GetLocalRotation());
  isRotatingByButton = true;
}

ENGINE_NO_COVERAGE engine::Routine RotateHeadPos::SmoothRotateTowards(engine::Ref<engine::Transform> target,
                                                                      float speed) {
  isCameraRotating = true;
  if (engine::Transform* t = target.Get()) {
    // The goal is worked out once, so a target that moves during the turn is not followed.
    const engine::Quaternion goal = engine::Quaternion::LookRotation(t->GetPosition() - GetTransform().GetPosition());
    while (engine::Quaternion::Angle(GetTransform().GetRotation(), goal) > 0.3f &&
           std::fabs(engine::Quaternion::Dot(GetTransform().GetRotation(), goal)) <= kSameRotationDot) {
      GetTransform().SetLocalRotation(
          engine::Quaternion::Slerp(GetTransform().GetLocalRotation(), goal, speed * engine::Time::DeltaTime()));
      co_await engine::NextFrame{};
    }
  }
  // Takes the angles over from the rotation reached before LateUpdate gets the pivot back.
  RotateHead(GetTransform().GetLocalRotation());
  isCameraRotating = false;
}

// Moves angleH a share of the remaining gap each frame and stops within 5 degrees. At speed 5 and
// a frame of 0.02 s the share is 0.1, so a gap of 40 shrinks by 4.
ENGINE_NO_COVERAGE engine::Routine RotateHeadPos::SmoothLerpHorizontal(float newH, float speed) {
  isDoneLerpH = false;
  isCameraRotating = true;
  while (std::fabs(angleH - newH) > 5.0f) {
    co_await engine::WaitForEndOfFrame{};
    angleH += (newH - angleH) * engine::Mathf::Clamp01(speed * engine::Time::DeltaTime());
    ApplyAngles();
  }
  // The target takes the angle reached, so the damping does not swing back to the old one.
  targetAngleH = angleH;
  isDoneLerpH = true;
  // The horizontal and vertical routines can run together; the one that finishes last releases the
  // pivot.
  if (isDoneLerpV) isCameraRotating = false;
}

ENGINE_NO_COVERAGE engine::Routine RotateHeadPos::SmoothLerpVertical(float speed) {
  isDoneLerpV = false;
  isCameraRotating = true;
  while (std::fabs(angleV - comfortVertical) > 5.0f) {
    co_await engine::WaitForEndOfFrame{};
    angleV += (comfortVertical - angleV) * engine::Mathf::Clamp01(speed * engine::Time::DeltaTime());
    ApplyAngles();
  }
  targetAngleV = angleV;
  isDoneLerpV = true;
  if (isDoneLerpH) isCameraRotating = false;
}

void RotateHeadPos::Describe(engine::TypeBuilder<RotateHeadPos>& type) {
  type.Field("player", &RotateHeadPos::player)
      .Field("fixedHeadPos", &RotateHeadPos::fixedHeadPos)
      .Field("cameraTouchingRaycastUpdate", &RotateHeadPos::cameraTouchingRaycastUpdate)
      .Field("horizontalAimingSpeed", &RotateHeadPos::horizontalAimingSpeed)
      .Field("verticalAimingSpeed", &RotateHeadPos::verticalAimingSpeed)
      .Field("maxVerticalAngle", &RotateHeadPos::maxVerticalAngle)
      .Field("minVerticalAngle", &RotateHeadPos::minVerticalAngle)
      .Field("isCanMouseRotate", &RotateHeadPos::isCanMouseRotate)
      .Field("comfortVertical", &RotateHeadPos::comfortVertical)
      .Field("speed_rotate", &RotateHeadPos::speed_rotate);
}

}  // namespace game
