#pragma once
// The move behaviour (code 1): camera-relative running, turning, jumping and
// double jumping, gravity with the landing latch, swimming effects, footsteps
// and wall friction. Skills turn their user through RotateToDirection and
// InstantRotateToDirection.
//
// Movement is stepped in fixed steps of 1/60 s over the game time that passed,
// so the per-step turn limit, the jump arc and every timer are the same at any
// frame length.
//
// Subclasses that move their character some other way still share the jump
// action and the jump step (water effects, landing, gravity); what differs
// between kinds of character is asked through the few virtuals below.

#include "Human/GenericBehaviour.h"
#include "Sound/LandType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class CharacterControllerScriptBase;
class EntityBase;
class PlayerCharacter;
class PlayerLandTypeDetector;
class PlayerSoundPlayer;

class MoveBehaviour : public GenericBehaviour, public engine::PhysicsMessageReceiver {
 public:
  static constexpr float kStep = 1.0f / 60.0f;
  static constexpr float kSplashInterval = 0.5f;
  static constexpr float kGroundFriction = 0.6f;
  // Enemies farther than this from the player use the crowd's cheaper avoidance.
  static constexpr float kCrowdFocusRadius = 30.0f;
  static void Describe(engine::TypeBuilder<MoveBehaviour>& type);

  engine::Ref<engine::GameObject> water_idle;
  engine::Ref<engine::ParticleSystem> water_left, water_right;
  engine::Ref<engine::ParticleSystem> dust_particle, water_dust_particle;
  engine::Ref<EntityBase> source_entity;
  engine::Ref<CharacterControllerScriptBase> animatorController;
  bool IsPlayer = false;
  engine::Ref<PlayerCharacter> playerCharacter;
  float speed = 0.0f;
  float runSpeed = 5.0f;
  float _verticalVelocity = 0.0f;
  engine::Vector3 gravityVectorDown{0, 0, 0};
  float _terminalVelocity = 53.0f;
  float jumpHeight = 1.5f;
  bool isAntiGravity = false;
  float Gravity = -15.0f;
  float Anti_Gravity = -0.01f;
  engine::Vector3 Gravity_Vector{0.0f, -15.0f, 0.0f};
  float FallTimeout = 0.15f;
  float _fallTimeoutDelta = 0.0f;
  engine::Ref<engine::Transform> characterTransform;
  bool IsCanMove = true;
  int jump_count = 0;
  int max_jump_count = 1;
  bool temp_inGround = false;
  bool temp_inWater = false;
  bool is_water_idle_actived = false;
  engine::Ref<engine::Transform> offset_left, offset_right;
  bool isLeftWater = false;
  bool isLoopingWater = false;
  float time_between_sound = 0.6f;
  float current_time_sound = 0.0f;
  int skip_count = 0;
  bool isCanCharacterControllerMove = true;
  engine::Vector3 forward{0, 0, 0};
  engine::Vector3 right{0, 0, 0};
  engine::Vector3 targetDirection{0, 0, 0};
  engine::Ref<EntityBase> target_entity, soft_lock_target;
  engine::Vector3 target_entity_targetDirection{0, 0, 0};
  engine::Vector3 localRotCharacter{0, 0, 0};
  engine::Quaternion targetRotation_rt = engine::Quaternion::identity;

  virtual void MoveBehaviorStart();
  void RotateToDirection(const engine::Vector3& target);
  virtual void InstantRotateToDirection(const engine::Vector3& target);
  void Jump();
  void RemoveGravity();
  void ResetGravity();

  void LocalLateUpdate() override;
  // One fixed step of the frame work: ground check, movement, jump step.
  void StepOnce(float h, float v);
  void MovementStep(float h, float v, float dt);
  void JumpStep(float dt);
  void TurningStep(float h, float v);
  bool IsSplashRunning() const { return splashRoutine.IsRunning(); }

  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

 protected:
  // The jump itself, once the caller has allowed it: sounds, animation, the
  // way out of the water, the upward speed and the temporary lock.
  void JumpMotion();
  // Whose sound banks this character's jumps, landings and footsteps are heard from.
  virtual PlayerSoundPlayer* SoundPlayer() const;
  // The ground a landing is heard on (grass and dirt have a sound).
  virtual LandType LandingGround() const { return LandTypeUnder(); }
  // The behaviour code the jump's temporary lock is taken and released under.
  virtual int JumpLockCode() const { return kMove; }
  // Whether a jump sets the animator's jump flag now.
  virtual bool ShowsJumpAnimation() const { return true; }

 private:
  engine::Routine SplashRoutine();
  void FocusCrowdOnPlayer() const;
  LandType LandTypeUnder() const;
  engine::Vector3 SoundPosition() const;
  void PlayFootstep();
  void Landing();
  bool IsStunned() const;
  void MoveController(const engine::Vector3& motion);

  engine::CoroutineHandle splashRoutine;
  engine::WaitForSeconds WFS_Splash{kSplashInterval};
  engine::Ref<PlayerLandTypeDetector> landTypeDetector;
  float pendingTime_ = 0.0f;
  bool touchedWall_ = false;
  bool touchingWall_ = false;
};

}  // namespace game
