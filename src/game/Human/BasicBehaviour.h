#pragma once
// The behaviour manager of a character: reads the movement stick, checks the
// ground, drives the animator's movement parameters and hands the frame's
// movement to exactly one behaviour (the overriding one, else the current).
//
// Early in the frame it checks the ground and reads the stick; late in the
// frame the behaviour in control moves the character over the frame's time.
// What a frame changes before its late phase (stick, jump press) so applies to
// that frame's whole time, at 30 and 60 fps alike.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class CharacterController;
class Transform;
}  // namespace engine

namespace game {

class CharacterControllerScriptBase;
class EntityBase;
class GenericBehaviour;
class JoystickBase;

class BasicBehaviour : public engine::Component {
 public:
  static constexpr int kExecutionOrder = -100;
  static void Describe(engine::TypeBuilder<BasicBehaviour>& type);

  engine::Ref<EntityBase> source_entity;
  engine::Ref<JoystickBase> moveJoystick;
  int behaviour_nums_to_initArray = 4;
  bool tempIsGround = true;
  float turnSmoothing = 0.5f;
  float h = 0.0f;
  float v = 0.0f;
  int currentBehaviour = 0;
  int defaultBehaviour = 0;
  int behaviourLocked = 0;
  engine::Vector3 tempLastDirection{0, 0, 0};
  engine::Vector3 lastDirection{0, 0, 0};
  std::vector<engine::Ref<GenericBehaviour>> behaviours;
  engine::Ref<GenericBehaviour> overridingBehaviour;
  bool isGrounded = false;
  float lastFriction = 0.6f;
  engine::Ref<engine::CharacterController> characterController;
  engine::Ref<engine::Transform> characterControllerTransform;
  engine::Ref<engine::Animator> animator;
  engine::Ref<CharacterControllerScriptBase> animatorController;
  float GroundedOffset = -0.14f;
  float GroundedRadius = 0.28f;
  engine::LayerMask GroundLayers = engine::LayerMask::FromLayer(13);
  engine::Vector3 spherePosition{0, 0, 0};
  engine::Quaternion targetRotation = engine::Quaternion::identity;
  engine::Quaternion newRotation = engine::Quaternion::identity;

  float GetH() const { return h; }
  float GetV() const { return v; }
  int GetDefaultBehaviour() const { return defaultBehaviour; }

  void SetAnimator(engine::Animator* value) { animator = value; }

  void SubscribeBehaviour(GenericBehaviour* behaviour);
  void RegisterDefaultBehaviour(int code);
  void RegisterBehaviour(int code);
  void UnregisterBehaviour(int code);
  bool OverrideWithBehaviour(GenericBehaviour* behaviour);
  bool RevokeOverridingBehaviour(GenericBehaviour* behaviour);
  bool IsOverriding(GenericBehaviour* behaviour = nullptr) const;
  bool IsCurrentBehaviour(int code) const { return currentBehaviour == code; }
  bool GetTempLockStatus(int code) const { return behaviourLocked != 0 && behaviourLocked != code; }
  void LockTempBehaviour(int code);
  void UnlockTempBehaviour(int code);
  bool IsHorizontalMoving() const { return h != 0.0f; }
  bool IsMoving() const { return h != 0.0f || v != 0.0f; }
  const engine::Vector3& GetLastDirection() const { return lastDirection; }
  void SetLastDirection(const engine::Vector3& direction) { lastDirection = direction; }
  bool Repositioning();
  void ChangeFriction(float friction);

  // The sphere test under the feet; sets the animator's "Grounded" on a change.
  void GroundCheck();
  // The stick's axes of this frame and the animator's movement parameters.
  void ReadAxes();
  GenericBehaviour* BehaviourAt(int code) const;

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

 private:
  // The behaviour whose frame work runs now, or none.
  GenericBehaviour* InControl() const;
};

}  // namespace game
