/*
 * Measures how far the camera stands off the player-to-enemy line, seen from above, and stores the
 * result in angleBetweenLines, where CombatDualCamera reads it to decide whether and how fast to
 * turn the group. Update refreshes the angle while an enemy and a group are set, and
 * InstantUpdateAngleBetween does it at once for a new enemy.
 */
#include "Camera/CameraRotationZone.h"

#include "_Global/GlobalVariables.h"
#include "engine/camera/Camera.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"

#include <cmath>

namespace game {

void CameraRotationZone::Describe(engine::TypeBuilder<CameraRotationZone>& type) {
  type.Field("main_camera", &CameraRotationZone::main_camera)
      .Field("main_camera_transform", &CameraRotationZone::main_camera_transform)
      .Field("player", &CameraRotationZone::player);
}

namespace {

float AngleBetween(engine::Vector2 a, engine::Vector2 b) {
  const float lengths = a.SqrMagnitude() * b.SqrMagnitude();
  // Also true for NaN input, since a comparison with NaN is false.
  if (!(lengths >= 1e-15f)) return 0.0f;
  // One square root of the multiplied squares gives the product of both lengths: (1,0) and (0,2)
  // give sqrt(4) = 2 and an angle of 90. Rounding can push the quotient just past 1, where acos
  // returns NaN, hence the clamp.
  const float cosine = engine::Mathf::Clamp((a.x * b.x + a.y * b.y) / std::sqrt(lengths), -1.0f, 1.0f);
  return std::acos(cosine) * engine::Mathf::Rad2Deg;
}

engine::Vector2 GroundPlane(const engine::Vector3& v) { return {v.x, v.z}; }

}  // namespace

float CameraRotationZone::GetAngleBetweenManually(const engine::Vector3& playerPos, const engine::Vector3& enemyPos,
                                                  const engine::Vector3& cameraPos, const engine::Vector3& groupPos) {
  return AngleBetween(GroundPlane(enemyPos - playerPos), GroundPlane(cameraPos - groupPos));
}

engine::Transform* CameraRotationZone::CameraTransform() const {
  if (engine::Transform* t = main_camera_transform.Get()) return t;
  if (engine::Camera* c = main_camera.Get()) return &c->GetTransform();
  return GlobalVariables::mainCameraTransform.Get();
}

void CameraRotationZone::UpdateAngleBetween() {
  engine::Transform* playerT = player.Get();
  engine::Transform* enemyT = enemy.Get();
  engine::Transform* groupT = combat_dual_group.Get();
  engine::Transform* cameraT = CameraTransform();
  // With a transform missing, the last directions and angle stay as they were.
  if (!playerT || !enemyT || !groupT || !cameraT) return;
  directionXZ1 = GroundPlane(enemyT->GetPosition() - playerT->GetPosition());
  directionXZ2 = GroundPlane(cameraT->GetPosition() - groupT->GetPosition());
  angleBetweenLines = AngleBetween(directionXZ1, directionXZ2);
}

void CameraRotationZone::Update() {
  if (enemy && combat_dual_group) UpdateAngleBetween();
}

void CameraRotationZone::InstantUpdateAngleBetween(engine::Transform* newEnemy) {
  enemy = newEnemy;
  UpdateAngleBetween();
}

}  // namespace game
