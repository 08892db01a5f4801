#pragma once
// The boat: an inanimate rideable entity steered by the HUD slider and driven
// by the throttle. It rests kinematic on its rest collider, runs on physics
// with its moving collider while driven, coasts to a stop when the throttle is
// let go, leans into turns and rocks while it idles with a rider.
//
// The per-frame work runs in fixed steps of 1/60 s over the game time that
// passed (the turn, lean and rock steps are per step), and the speed-down and
// the other 0.02 s routines count game time, so 30 and 60 fps sail alike.

#include "Boat/MountableEntity.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class BoatEffectController;
class BoatHandler;
class BoatUIManager;
class MoveForwardButton;
class RotateHeadPos;

class BoatController final : public MountableEntity {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr float kSpeedDownStep = 0.02f;
  static constexpr float kLeanPerSpeed = 0.012f;
  static constexpr float kRockSpeed = 3.3f;
  static constexpr float kDismountLift = 2.0f;
  static void Describe(engine::TypeBuilder<BoatController>& type);

  engine::Ref<engine::Transform> boat_model;
  engine::Ref<BoatEffectController> boat_effect_controller;
  engine::Ref<BoatUIManager> BoatUI;
  engine::Ref<MoveForwardButton> boatMoveForwardButton;
  engine::Ref<BoatHandler> boatHandler;
  engine::Ref<engine::Transform> anchor_point;
  engine::Ref<engine::Collider> meshCollider, selfCollider;
  bool onWater = true;
  float current_turnSmoothing = 0.0f, max_turnSmoothing = 0.3f, acc_turnSmooth = 0.05f, dec_turnSmooth = 0.05f;
  float current_speed = 0.0f, max_speed = 8.0f, acc_speed = 2.0f, dec_speed = 2.0f, dec_speed_break = 4.0f;
  engine::Vector3 localRotBoat{0, 0, 0};
  engine::Vector3 newRotation{0, 0, 0};
  float start_localEuler_y = 0.0f;
  engine::Vector3 origin_pos{0, 0, 0};
  engine::Vector3 temp_pos{0, 0, 0};
  bool _isFirstPress = true, _isFirstRelease = false;
  float max_z_idle = 6.0f;
  bool is_left = false;
  engine::Ref<engine::AnimatorController> last_animator_controller;
  engine::Vector3 _temp_player_pos{0, 0, 0};
  bool BoatButtonPress = false;
  bool is_can_move = true;
  engine::Vector3 forward{0, 0, 0}, right{0, 0, 0}, targetDirection{0, 0, 0}, rot_direction{0, 0, 0};
  engine::Quaternion targetRotation_rt = engine::Quaternion::identity;
  float targetBoat_Rot_Y = 0.0f;
  engine::Vector3 localBoatModelRot{0, 0, 0};
  float max_z_move = 11.0f;
  float speed_to_zero = 0.33f;
  bool is_max = false;

  // EntityBase / MountableEntity
  bool IsDeathObject() const override { return true; }
  void MountableEntityStart() override;
  void MountObject(PlayerCharacter& rider) override;
  void UnmountObject(PlayerCharacter& rider) override;

  void SetOriginPos();
  void BoatStay();
  void RotatePlayer();
  void BoatMoveForward(float dt);
  void Rotating(float h, float v);
  void RotateToDirection(float h, const engine::Vector3& direction);
  bool RotateBoatModelZ(float horizontal, float speed, float max_z);
  void BoatSpeedDown(float dt, float dec);
  // The throttle (MoveForwardButton): pressed, and let go with the rider's stick.
  void ThrottleDown();
  void ThrottleUp(float stickH, float stickV);
  void StopSpeedDown();
  bool IsSpeedingDown() const { return speedDownRoutine.IsRunning(); }
  // One step of the per-frame work (only while on water).
  void StepOnce(float dt);

  void Update() override;

 private:
  void StartSpeedDown(float dec);
  engine::Routine SpeedDownRoutine(float dec);
  void RiderStick(float& h, float& v) const;
  RotateHeadPos* HeadPivot();
  void FindSceneLinks();

  engine::CoroutineHandle speedDownRoutine;
  engine::Ref<RotateHeadPos> headPivot;
  float pendingTime_ = 0.0f;
  bool originSet_ = false;
};

}  // namespace game
