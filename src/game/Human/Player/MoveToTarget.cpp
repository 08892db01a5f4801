/*
 * Walks the player to a point by handing movement from the character controller to the navigation
 * agent and back. MoveToTargetPosition makes the handover, Update watches for arrival, a cancel
 * request or stick input, and Stop undoes the handover. The walking_ flag ties the three together.
 */
#include "Human/Player/MoveToTarget.h"

#include "Human/BasicBehaviour.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

namespace game {

void MoveToTarget::Describe(engine::TypeBuilder<MoveToTarget>& type) { type.Field("player", &MoveToTarget::player); }

engine::NavMeshAgent* MoveToTarget::Agent() const { return player ? player->Entity_navmeshAgent.Get() : nullptr; }

bool MoveToTarget::IsWalking() const {
  const engine::NavMeshAgent* agent = Agent();
  return walking_ && agent && agent->IsEnabled();
}

void MoveToTarget::Start() {
  engine::NavMeshAgent* agent = Agent();
  // The speed is copied once, so a later change of runSpeed does not reach the agent from here.
  if (agent && player->moveBehaviour) agent->speed = player->moveBehaviour->runSpeed;
}

void MoveToTarget::MoveToTargetPosition(const engine::Vector3& target) {
  engine::NavMeshAgent* agent = Agent();
  if (!agent) return;
  agent->SetEnabled(true);
  if (!agent->IsOnNavMesh()) {
    // Nothing else has been touched yet, so a refused start leaves the controller and the move
    // behaviour as they were.
    agent->SetEnabled(false);
    return;
  }
  if (player->moveBehaviour) player->moveBehaviour->isCanCharacterControllerMove = false;
  if (player->animator) player->animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, kWalkAnimSpeed);
  if (player->characterController) player->characterController->SetEnabled(false);
  agent->isStopped = false;
  agent->SetDestination(target);
  walking_ = true;
}

void MoveToTarget::SetCancelMoving() {
  // Raised only during a walk, so a request made while idle cannot cancel the next one.
  if (IsWalking()) CancelMoving = true;
}

void MoveToTarget::Update() {
  engine::NavMeshAgent* agent = Agent();
  if (!walking_) return;
  if (!agent || !agent->IsEnabled()) {
    Stop();
    return;
  }
  // The player needs no test here: a null one would have given a null agent above.
  const BasicBehaviour* manager = player->basicBehavior.Get();
  const bool stickMoved = manager && (manager->GetH() != 0.0f || manager->GetV() != 0.0f);
  if (CancelMoving || stickMoved) {
    CancelMoving = false;
    Stop();
    return;
  }
  // A path still being computed has no final distance to judge, so arrival waits for it.
  if (!agent->PathPending() && agent->RemainingDistance() <= kArrivalDistance) {
    if (player->animator) player->animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, 0.0f);
    Stop();
  }
}

void MoveToTarget::Stop() {
  walking_ = false;
  if (!player) return;
  if (engine::NavMeshAgent* agent = Agent()) {
    agent->isStopped = true;
    agent->SetEnabled(false);
  }
  if (player->characterController) player->characterController->SetEnabled(true);
  if (player->moveBehaviour) player->moveBehaviour->isCanCharacterControllerMove = true;
}

}  // namespace game
