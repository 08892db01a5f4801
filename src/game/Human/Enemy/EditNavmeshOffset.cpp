/*
 * Awake finds the transform and the agent, and Start launches a coroutine that sets the agent's
 * offset once.
 */
#include "Human/Enemy/EditNavmeshOffset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/navigation/NavMeshAgent.h"

namespace game {

void EditNavmeshOffset::Describe(engine::TypeBuilder<EditNavmeshOffset>& /*type*/) {}

void EditNavmeshOffset::Awake() {
  selfTransform = &GetTransform();
  navMeshAgent = GetGameObject().GetComponent<engine::NavMeshAgent>();
}

void EditNavmeshOffset::Start() { StartCoroutine(SetOffsetAtEndOfFrame()); }

engine::Routine EditNavmeshOffset::SetOffsetAtEndOfFrame() {
  // Waiting lets height changes made earlier in the frame count.
  co_await engine::WaitForEndOfFrame();
  // A local height of -0.5 gives an offset of 0.5.
  if (navMeshAgent && selfTransform) navMeshAgent->baseOffset = -selfTransform->GetLocalPosition().y;
}

}  // namespace game
