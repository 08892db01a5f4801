/*
 * Turns the owner's transform part of the way towards the target on each update and reports
 * Running until the angle left is under the threshold.
 */
#include "NPC_Behaviour_Tree/RotateToTarget.h"

#include "EntityBase.h"
#include "_Global/GlobalVariables.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"

namespace game {
namespace {

// So that a 1/30 s frame always makes exactly two steps.

}  // namespace

// Read once per run, so a speed variable changed while the turn is running counts from the next
// start.
void RotateToTarget::OnStart() { turnSpeed_ = m_rotateSpeed.Value(); }

engine::TaskStatus RotateToTarget::OnUpdate() {
  EntityBase* target = m_TargetEntity.Value().Get();
  if (!target) return engine::TaskStatus::Failure;
  engine::Transform& self = GetTransform();
  const engine::Vector3 here = self.GetPosition();
  engine::Vector3 aim = target->GetTransform().GetPosition();
  aim.y = here.y;
  const engine::Vector3 look = aim - here;
  // Tested before LookRotation, which needs a direction. The limit is a squared length: 1e-10
  // means a horizontal distance of 0.00001.
  if (look.SqrMagnitude() < 1e-10f) {
    // Standing on the target's spot: every heading faces it.
    angleDifference = 0.0f;
    return engine::TaskStatus::Success;
  }
  const engine::Quaternion wanted = engine::Quaternion::LookRotation(look);
  engine::Quaternion turned = self.GetLocalRotation();
  // Each step closes a share of the angle still left, so the turn slows as it nears the target: at
  // speed 6 a step blends by 6/60 = 0.1. With no step due the rotation stays as it is, and the
  // angle is still measured.
  for (int due = clock_.Advance(GlobalVariables::deltaTime); due > 0; --due)
    turned = engine::Quaternion::Lerp(turned, wanted, turnSpeed_ * clock_.Step());
  self.SetLocalRotation(turned);
  angleDifference = engine::Quaternion::Angle(turned, wanted);
  return angleDifference < angleThreshold ? engine::TaskStatus::Success : engine::TaskStatus::Running;
}

void RotateToTarget::Register(engine::TaskRegistry& registry) {
  registry.Register<RotateToTarget>("RotateToTarget")
      .Field("m_TargetEntity", &RotateToTarget::m_TargetEntity)
      .Field("m_rotateSpeed", &RotateToTarget::m_rotateSpeed)
      .Field("angleThreshold", &RotateToTarget::angleThreshold);
}

}  // namespace game
