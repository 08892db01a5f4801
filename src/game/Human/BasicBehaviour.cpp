/*
 * Update checks the ground and reads the stick, then LateUpdate and FixedUpdate hand their work to
 * the single behaviour that InControl picks. Behaviours sit in a table indexed by their code;
 * Awake sizes and empties it, so a behaviour can be subscribed only after that. An override comes
 * before the current behaviour, except while a temporary lock is held. When no behaviour is in
 * control, the fixed step only turns the character towards its last direction.
 */
#include "Human/BasicBehaviour.h"

#include "EntityBase.h"
#include "HUD/JoystickBase.h"
#include "Human/CharacterControllerScriptBase.h"
#include "Human/GenericBehaviour.h"
#include "_Global/GlobalAnimIDs.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace game {

void BasicBehaviour::Awake() {
  // GroundCheck tells the animator about changes only, so a character that starts on the ground
  // sends no "Grounded" value in its first frame.
  tempIsGround = true;
  // The clamp keeps a negative count from becoming a huge size_t; a count of 0 leaves a table that
  // takes no behaviour.
  behaviours.assign(static_cast<size_t>(std::max(0, behaviour_nums_to_initArray)), {});
  overridingBehaviour = {};
  if (!source_entity) source_entity = GetGameObject().GetComponent<EntityBase>();
  if (EntityBase* entity = source_entity.Get()) {
    characterController = entity->characterController;
    // Turning acts on the character controller's transform if the entity has one, else on the
    // entity's own.
    characterControllerTransform =
        entity->characterController ? &entity->characterController->GetTransform() : &entity->GetTransform();
    animator = entity->animator;
    animatorController = entity->animatorController;
  } else {
    // With no entity the parts come from this object itself, and animatorController is left as it
    // was.
    characterController = GetGameObject().GetComponent<engine::CharacterController>();
    characterControllerTransform = &GetTransform();
    animator = GetGameObject().GetComponent<engine::Animator>();
  }
}

// Gives null both for a code outside the table and for a slot nobody has subscribed to, so callers
// need one check.
GenericBehaviour* BasicBehaviour::BehaviourAt(int code) const {
  if (code < 0 || static_cast<size_t>(code) >= behaviours.size()) return nullptr;
  return behaviours[static_cast<size_t>(code)].Get();
}

void BasicBehaviour::SubscribeBehaviour(GenericBehaviour* behaviour) {
  if (!behaviour) return;
  const int code = behaviour->behaviourCode;
  if (code < 0 || static_cast<size_t>(code) >= behaviours.size()) {
    engine::Log::Warning("'{}': BasicBehaviour: behaviour code {} is outside the table of {}; not subscribed",
                         GetGameObject().GetName(), code, behaviours.size());
    return;
  }
  // A later behaviour with the same code replaces the earlier one.
  behaviours[static_cast<size_t>(code)] = behaviour;
}

void BasicBehaviour::RegisterDefaultBehaviour(int code) { currentBehaviour = defaultBehaviour = code; }

void BasicBehaviour::RegisterBehaviour(int code) {
  // Takes over only from the default. With default 0 and current 2, registering 3 is ignored until
  // 2 is unregistered.
  if (currentBehaviour == defaultBehaviour) currentBehaviour = code;
}

void BasicBehaviour::UnregisterBehaviour(int code) {
  if (currentBehaviour == code) currentBehaviour = defaultBehaviour;
}

// Returns false when an override with the same code is already active. One with a different code
// replaces the active override at once; nothing is queued or restored later.
bool BasicBehaviour::OverrideWithBehaviour(GenericBehaviour* behaviour) {
  if (!behaviour) return false;
  GenericBehaviour* overriding = overridingBehaviour.Get();
  if (overriding && overriding->behaviourCode == behaviour->behaviourCode) return false;
  // The notice goes to the current behaviour from the table, and only if it is enabled.
  if (GenericBehaviour* current = BehaviourAt(currentBehaviour); current && current->IsActiveAndEnabled()) {
    current->OnOverride();
  }
  overridingBehaviour = behaviour;
  return true;
}

bool BasicBehaviour::RevokeOverridingBehaviour(GenericBehaviour* behaviour) {
  GenericBehaviour* overriding = overridingBehaviour.Get();
  // Ownership is compared by code, not by pointer, so a behaviour can't revoke an override that
  // holds another code.
  if (!behaviour || !overriding || overriding->behaviourCode != behaviour->behaviourCode) return false;
  overridingBehaviour = {};
  return true;
}

bool BasicBehaviour::IsOverriding(GenericBehaviour* behaviour) const {
  GenericBehaviour* overriding = overridingBehaviour.Get();
  // With null the question is whether any override is active at all.
  if (!behaviour) return overriding != nullptr;
  return overriding && overriding->behaviourCode == behaviour->behaviourCode;
}

void BasicBehaviour::LockTempBehaviour(int code) {
  // The first lock wins: after 2 locks, a lock by 3 is ignored and only unlocking 2 frees it. Code
  // 0 can't lock, because 0 means unlocked.
  if (behaviourLocked == 0) behaviourLocked = code;
}

void BasicBehaviour::UnlockTempBehaviour(int code) {
  if (behaviourLocked == code) behaviourLocked = 0;
}

// Turns the character one step towards lastDirection and returns false if there is no direction or
// it hasn't changed since the last call.
bool BasicBehaviour::Repositioning() {
  const engine::Vector3 diff = lastDirection - tempLastDirection;
  if (lastDirection.SqrMagnitude() == 0.0f || diff.SqrMagnitude() < 1e-10f) return false;
  tempLastDirection = lastDirection;
  lastDirection.y = 0.0f;
  const engine::Vector3 flat{lastDirection.x, 0.0f, lastDirection.z};
  // A purely vertical direction gives no heading to look along, so the change is noted but no turn
  // is made.
  if (flat.SqrMagnitude() == 0.0f || !characterControllerTransform) return true;
  targetRotation = engine::Quaternion::LookRotation(flat);
  engine::Transform& t = *characterControllerTransform;
  // The data allows turnSmoothing up to 360, but Slerp needs a fraction: 0.5 covers half the
  // remaining angle, and 1 or more turns all the way.
  newRotation = engine::Quaternion::Slerp(t.GetLocalRotation(), targetRotation, std::clamp(turnSmoothing, 0.0f, 1.0f));
  t.SetLocalRotation(newRotation);
  return true;
}

void BasicBehaviour::ChangeFriction(float friction) {
  engine::CharacterController* controller = characterController.Get();
  // Without a controller lastFriction keeps its old value too, so it records only friction that
  // was really applied.
  if (!controller) return;
  engine::PhysicMaterial& material = controller->GetMaterial();
  material.dynamicFriction = friction;
  material.staticFriction = friction;
  lastFriction = friction;
}

void BasicBehaviour::GroundCheck() {
  const engine::Vector3 p = GetTransform().GetPosition();
  // The offset is subtracted, so the default -0.14 lifts the centre 0.14 above the position; with
  // radius 0.28 the sphere reaches 0.14 below it.
  spherePosition = {p.x, p.y - GroundedOffset, p.z};
  isGrounded = engine::Physics::CheckSphere(spherePosition, GroundedRadius, GroundLayers,
                                            engine::QueryTriggerInteraction::Ignore);
  if (isGrounded != tempIsGround) {
    tempIsGround = isGrounded;
    if (animator) animator->SetBool(GlobalAnimIDs::GetParamIDGrounded, isGrounded);
  }
}

void BasicBehaviour::ReadAxes() {
  // A missing stick counts as one at rest, so h and v never keep an old value.
  h = moveJoystick ? moveJoystick->Horizontal() : 0.0f;
  v = moveJoystick ? moveJoystick->Vertical() : 0.0f;
  engine::Animator* a = animator.Get();
  if (!a) return;
  // The pressed flag is written for player entities only; the two axis values below go to every
  // animator.
  if (source_entity && source_entity->IsPlayer)
    a->SetBool(GlobalAnimIDs::GetParamIDIsPressMove, h != 0.0f || v != 0.0f);
  a->SetFloat(GlobalAnimIDs::GetParamIDHorizontal, h, 0.1f, GlobalVariables::deltaTime);
  a->SetFloat(GlobalAnimIDs::GetParamIDVertical, v, 0.1f, GlobalVariables::deltaTime);
}

GenericBehaviour* BasicBehaviour::InControl() const {
  GenericBehaviour* overriding = overridingBehaviour.Get();
  // A held lock sets the override aside without removing it, so it takes control again once
  // unlocked. Only the current behaviour is tested for being enabled.
  if (overriding && behaviourLocked == 0) return overriding;
  GenericBehaviour* current = BehaviourAt(currentBehaviour);
  return current && current->IsActiveAndEnabled() ? current : nullptr;
}

void BasicBehaviour::Update() {
  GroundCheck();
  ReadAxes();
}

void BasicBehaviour::LateUpdate() {
  if (GenericBehaviour* b = InControl()) b->LocalLateUpdate();
}

void BasicBehaviour::FixedUpdate() {
  if (GenericBehaviour* b = InControl()) {
    b->LocalFixedUpdate();
  } else {
    Repositioning();
  }
}

void BasicBehaviour::Describe(engine::TypeBuilder<BasicBehaviour>& type) {
  type.Field("source_entity", &BasicBehaviour::source_entity)
      .Field("moveJoystick", &BasicBehaviour::moveJoystick)
      .Field("behaviour_nums_to_initArray", &BasicBehaviour::behaviour_nums_to_initArray)
      .Range(1.0, 64.0)
      .Field("turnSmoothing", &BasicBehaviour::turnSmoothing)
      .Range(0.0, 360.0)
      .Field("GroundedOffset", &BasicBehaviour::GroundedOffset)
      .Field("GroundedRadius", &BasicBehaviour::GroundedRadius)
      .Range(0.0, 10.0)
      .Field("GroundLayers", &BasicBehaviour::GroundLayers);
}

}  // namespace game
