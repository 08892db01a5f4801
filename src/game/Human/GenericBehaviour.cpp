/*
 * Links a behaviour to the BasicBehaviour on its own object, which takes its subscription, its
 * code and its override requests.
 */
#include "Human/GenericBehaviour.h"

#include "Human/BasicBehaviour.h"
#include "engine/core/GameObject.h"

namespace game {

void GenericBehaviour::Awake() {
  canSprint = true;
  isCanSprintWhenUnregisted = false;
  behaviourManager = GetGameObject().GetComponent<BasicBehaviour>();
}

// An empty result is looked up again on the next call. Until a manager exists the callers do
// nothing, and AddToOverrideList returns false.
BasicBehaviour* GenericBehaviour::Manager() {
  if (!behaviourManager) behaviourManager = GetGameObject().GetComponent<BasicBehaviour>();
  return behaviourManager.Get();
}

void GenericBehaviour::AddToBehaviorList() {
  if (BasicBehaviour* manager = Manager()) manager->SubscribeBehaviour(this);
}

void GenericBehaviour::RegisterBehaviour() {
  if (BasicBehaviour* manager = Manager()) manager->RegisterBehaviour(behaviourCode);
}

bool GenericBehaviour::AddToOverrideList() {
  BasicBehaviour* manager = Manager();
  return manager && manager->OverrideWithBehaviour(this);
}

}  // namespace game
