/*
 * Lends the task's movement settings to the owner's NavMeshAgent for one run. OnAwake looks the
 * agent up, OnStart saves its values and overwrites them, and OnEnd puts them back; in between,
 * derived tasks steer with SetDestination and HasArrived. Without an agent OnAwake warns and the
 * later steps leave movement alone.
 */
#include "engine/ai/NavMeshMovement.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

void NavMeshMovement::OnAwake() {
  agent_ = GetGameObject().GetComponent<NavMeshAgent>();
  if (!agent_) Log::Warning("{} on '{}': no NavMeshAgent to move", Describe(), GetGameObject().GetName());
}

void NavMeshMovement::OnStart() {
  NavMeshAgent* agent = agent_.Get();
  if (!agent) return;
  savedSpeed_ = agent->speed;
  savedAngularSpeed_ = agent->angularSpeed;
  savedUpdateRotation_ = agent->updateRotation;
  saved_ = true;
  agent->speed = speed.Value();
  agent->angularSpeed = angularSpeed.Value();
  agent->updateRotation = updateRotation.Value();
  agent->isStopped = false;
}

void NavMeshMovement::OnEnd() {
  NavMeshAgent* agent = agent_.Get();
  if (!agent) return;
  if (stopOnTaskEnd.Value()) {
    Stop();
  } else {
    agent->isStopped = false;
  }
  // The flag makes the restore happen once per start, so an end without a start cannot write old
  // values over the agent's own.
  if (saved_) {
    agent->speed = savedSpeed_;
    agent->angularSpeed = savedAngularSpeed_;
    agent->updateRotation = savedUpdateRotation_;
    saved_ = false;
  }
}

void NavMeshMovement::OnBehaviorComplete() { Stop(); }

void NavMeshMovement::OnReset() {
  speed = 10.0f;
  angularSpeed = 120.0f;
  arriveDistance = 0.2f;
  stopOnTaskEnd = true;
  updateRotation = true;
}

bool NavMeshMovement::SetDestination(const Vector3& destination) {
  NavMeshAgent* agent = agent_.Get();
  if (!agent || !agent->IsActiveAndEnabled()) return false;
  // An earlier Stop may have left the agent halted.
  agent->isStopped = false;
  return agent->SetDestination(destination);
}

bool NavMeshMovement::HasArrived() const {
  NavMeshAgent* agent = agent_.Get();
  // A pending path never counts as arrival, whatever distance the agent reports meanwhile.
  if (!agent || agent->PathPending()) return false;
  return agent->RemainingDistance() <= arriveDistance.Value();
}

Vector3 NavMeshMovement::Velocity() const {
  NavMeshAgent* agent = agent_.Get();
  return agent ? agent->Velocity() : Vector3::zero;
}

void NavMeshMovement::Stop() {
  NavMeshAgent* agent = agent_.Get();
  if (agent && agent->HasPath()) agent->isStopped = true;
}

}  // namespace engine
