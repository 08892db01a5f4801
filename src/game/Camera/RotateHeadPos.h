#pragma once
// The camera pivot: it sits on the player's head point and turns under touch
// drags; the main virtual camera follows it. Owners of its rotation, first
// wins: a scripted turn (isCameraRotating), a boat control
// (isRotatingByButton), the turn toward the player's facing
// (isCanMouseRotate false), the touch drag.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace game {

class CameraTouchingRaycastUpdate;
class FixedHeadPos;
class PlayerCharacter;

class RotateHeadPos final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<RotateHeadPos>& type);
  // The pivot follows the head point after the characters have moved.
  static constexpr int kExecutionOrder = 100;

  engine::Ref<PlayerCharacter> player;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<FixedHeadPos> fixedHeadPos;
  engine::Ref<CameraTouchingRaycastUpdate> cameraTouchingRaycastUpdate;
  float horizontalAimingSpeed = 180.0f;
  float verticalAimingSpeed = 55.0f;
  float maxVerticalAngle = 10.0f;
  float minVerticalAngle = -60.0f;
  float angleH = 0.0f;
  float angleV = 0.0f;
  float targetAngleH = 0.0f;
  float targetAngleV = 0.0f;
  float angleHVelocity = 0.0f;
  float angleVVelocity = 0.0f;
  float lastX = 0.0f;
  float lastY = 0.0f;
  bool isCanMouseRotate = true;
  float comfortVertical = -20.0f;
  bool isDoneLerpH = false;
  bool isDoneLerpV = false;
  engine::Vector3 temp_euler{0, 0, 0};
  float speed_rotate = 110.0f;
  bool isCameraRotating = false;
  bool isRotatingByButton = false;

  void Awake() override;
  void LateUpdate() override;

  void RotateHead(const engine::Quaternion& rotation);
  void RotateToPlayer();
  void SmoothRotateToPlayer();
  void StopRotateByButton() { isRotatingByButton = false; }
  void DelayRotate(float speed, float deltaTime);
  // Timed routines: start them on this component (StartCoroutine).
  engine::Routine SmoothRotateTowards(engine::Ref<engine::Transform> target, float speed);
  engine::Routine SmoothLerpHorizontal(float newH, float speed);
  engine::Routine SmoothLerpVertical(float speed);
  float GetNewHorizontal(float plus) const { return angleH + plus; }
  void SetAngleToRotationNow(float plusX);
  engine::Quaternion ClampQuaternion(const engine::Quaternion& rotation) const;
  void RotateHeadToTarget(const engine::Transform& target);

  // The pitch of a rotation between -180 and 180 degrees. Euler angles read
  // back in the 0..360 form, where a view raised by 10 degrees is 350; taken
  // as is, negated and clamped it would flip the view to the other bound.
  static float SignedPitch(const engine::Quaternion& rotation);

 private:
  engine::Transform* HeadPoint() const;
  void ApplyAngles();
};

}  // namespace game
