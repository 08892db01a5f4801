/*
 * Turns frame time into fixed steps and runs knock-back, landing and fall in each. LocalLateUpdate
 * gathers time in pendingEnemyTime_ and calls EnemyStep until less than a step is left. Gravity is
 * added at the end of a step, so a step moves the body with the vertical speed the one before it
 * left.
 */
#include "Human/Enemy/EnemyMoveBehaviour.h"

#include "EntityBase.h"
#include "Human/BasicBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

namespace game {
namespace {

// Lets a frame that rounding made slightly shorter than a step still count as one.
constexpr float kStepSlack = 1e-4f;

}  // namespace

void EnemyMoveBehaviour::Describe(engine::TypeBuilder<EnemyMoveBehaviour>& type) {
  type.Base<MoveBehaviour>().Field("isImmuGravity", &EnemyMoveBehaviour::isImmuGravity);
}

void EnemyMoveBehaviour::LocalLateUpdate() {
  if (source_entity && source_entity->IsStunt) {
    // Time is dropped during a stun, so its end does not set off a burst of catch-up steps.
    pendingEnemyTime_ = 0.0f;
    return;
  }
  pendingEnemyTime_ += engine::Time::DeltaTime();
  while (pendingEnemyTime_ >= kStep - kStepSlack) {
    pendingEnemyTime_ -= kStep;
    EnemyStep(kStep);
  }
  // The slack can take the remainder just below zero; it is cut off, not owed to the next frame.
  if (pendingEnemyTime_ < 0.0f) pendingEnemyTime_ = 0.0f;
}

void EnemyMoveBehaviour::EnemyStep(float dt) {
  EntityBase* entity = source_entity.Get();
  engine::NavMeshAgent* agent = entity ? entity->Entity_navmeshAgent.Get() : nullptr;
  const bool agentOff = !agent || !agent->IsEnabled();
  if (isOldForceMode && agentOff) {
    isDoneSetValue = false;
    gravityVectorDown.y = _verticalVelocity;
    const engine::Vector3 direction =
        targetDirection.Magnitude() > 1e-5f ? targetDirection.Normalized() : engine::Vector3{0, 0, 0};
    engine::CharacterController* controller = entity ? entity->characterController.Get() : nullptr;
    if (!controller) controller = GetGameObject().GetComponent<engine::CharacterController>();
    if (controller) controller->Move(direction * (speed * dt) + gravityVectorDown * dt);
  }

  // Grounded as the behaviour manager found it this frame: a query of our
  // own per step would only repeat its one.
  BasicBehaviour* manager = Manager();
  if (manager && manager->isGrounded) {
    _fallTimeoutDelta = FallTimeout;
    // Fall speed does not build up on the ground: -15 becomes -2, or 0 under anti-gravity. An
    // upward speed is kept, so a launch is not cancelled.
    if (_verticalVelocity < 0.0f) _verticalVelocity = isAntiGravity ? 0.0f : -2.0f;
    if (entity) {
      if (isOldForceMode) {
        // isDoneSetValue limits this to one hand-over per knock-back; the movement branch above
        // clears it while the agent is off.
        if (entity->IsEntityStartFallingAfterForceImpact && !isDoneSetValue) {
          isDoneSetValue = true;
          if (agent) agent->SetEnabled(true);
          entity->IsEntityStartFallingAfterForceImpact = false;
        }
      } else if (entity->IsEntityStartFallingAfterForceImpact) {
        if (agent) agent->SetEnabled(true);
        entity->IsEntityStartFallingAfterForceImpact = false;
      }
    }
    manager->UnlockTempBehaviour(behaviourCode);
  } else if (!(entity && entity->InWater)) {
    if (_fallTimeoutDelta >= 0.0f) _fallTimeoutDelta -= dt;
  }
  if (_verticalVelocity < _terminalVelocity) {
    if (isImmuGravity) {
      _verticalVelocity = 0.0f;
    } else if (isAntiGravity) {
      // Unlike Gravity, this is not scaled by dt, so its effect per second depends on the step
      // length.
      _verticalVelocity += Anti_Gravity;
    } else {
      _verticalVelocity += Gravity * dt;
    }
  }
}

}  // namespace game
