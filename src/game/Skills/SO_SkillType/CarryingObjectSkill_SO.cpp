#include "Skills/SO_SkillType/CarryingObjectSkill_SO.h"

#include "EntityBase.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

namespace game {

void CarryingObjectSkill_SO::StartCarrying(EntityBase* target) const {
  if (target && target->Entity_navmeshAgent) target->Entity_navmeshAgent->SetEnabled(false);
}

void CarryingObjectSkill_SO::DuringCarrying(const engine::Vector3& targetPos, EntityBase* target, float deltaTime,
                                            float _multiplier) const {
  if (!target || deltaTime <= 0.0f) return;
  // A share per reference frame, compounded over the actual frame: the drag
  // closes the same part of the gap in a second at any frame rate.
  const float perFrame = std::clamp(kReferenceFrame * _multiplier, 0.0f, 1.0f);
  const float t = perFrame >= 1.0f ? 1.0f : 1.0f - std::pow(1.0f - perFrame, deltaTime / kReferenceFrame);
  const engine::Vector3 p = target->GetTransform().GetPosition();
  const engine::Vector3 motion = (targetPos - p) * std::clamp(t, 0.0f, 1.0f);
  if (engine::CharacterController* controller = target->characterController.Get()) {
    controller->Move(motion);
  } else {
    target->GetTransform().SetPosition(p + motion);
  }
}

void CarryingObjectSkill_SO::FullEndCarrying(EntityBase* target) const {
  if (target && target->Entity_navmeshAgent) target->Entity_navmeshAgent->SetEnabled(true);
}

}  // namespace game
