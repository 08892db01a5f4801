/*
 * Moves an entity by an impulse that the caller stores and passes back each frame. StartMoving
 * sets animation, gravity and facing, AddDashImpact builds the impulse and its deceleration, and
 * one of the DuringMoving methods moves the entity and returns the impulse for the next frame.
 * EndMoving and FullEndMoving undo gravity and animation separately, so a full stop needs both.
 */
#include "Skills/SO_SkillType/MovingSkill_SO.h"

#include "EntityBase.h"
#include "Human/MoveBehaviour.h"
#include "_Global/GlobalAnimIDs.h"
#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"

namespace game {

namespace {

void SetSpeedParameter(EntityBase& entity, float value) {
  if (engine::Animator* animator = entity.animator.Get()) {
    if (animator->GetRuntimeAnimatorController()) animator->SetFloat(GlobalAnimIDs::GetParamIDSpeed, value);
  }
}

void MoveBy(EntityBase& entity, const engine::Vector3& motion) {
  if (engine::CharacterController* controller = entity.characterController.Get()) {
    controller->Move(motion);
  } else {
    // Without a character controller the position is written directly, so this path makes no
    // collision test of its own.
    entity.GetTransform().SetPosition(entity.GetTransform().GetPosition() + motion);
  }
}

engine::Vector3 Facing(const EntityBase& entity) {
  const engine::Transform* body = entity.Entity_transform ? entity.Entity_transform.Get() : &entity.GetTransform();
  return body->Forward();
}

// A missing entity or a mass of zero or less counts as 1, which keeps the divisions by mass
// finite.
float Mass(const EntityBase* entity) { return entity && entity->mass > 0.0f ? entity->mass : 1.0f; }

}  // namespace

engine::Vector3 MovingSkill_SO::SafeNormalize(const engine::Vector3& v) {
  const float length = v.Magnitude();
  return length > 1e-5f ? v / length : engine::Vector3{0, 0, 0};
}

void MovingSkill_SO::StartMoving(EntityBase* entity, const engine::Vector3& impact, bool isModifyGravity,
                                 bool isAntiGravity, bool isRotateToDirection) const {
  if (!entity) return;
  SetSpeedParameter(*entity, kMovingAnimationSpeed);
  MoveBehaviour* move = entity->moveBehaviour.Get();
  if (isModifyGravity && move) move->isAntiGravity = isAntiGravity;
  const engine::Vector3 facing = SafeNormalize(impact);
  // The facing is either of unit length or zero, so this test only skips an impulse too small to
  // give a direction.
  if (isRotateToDirection && move && facing.SqrMagnitude() >= 1e-10f) move->InstantRotateToDirection(facing);
}

engine::Vector3 MovingSkill_SO::AddDashImpact(const EntityBase* entity, const engine::Vector3& dir, float force) const {
  return SafeNormalize(dir) * force / Mass(entity);
}

std::pair<engine::Vector3, float> MovingSkill_SO::AddDashImpact(const EntityBase* entity, const engine::Vector3& dir,
                                                                float force, const engine::Vector3& impact,
                                                                float total_time_to_zero, bool is_reflect) const {
  engine::Vector3 direction = SafeNormalize(dir);
  // Reflecting turns a downward direction upward and leaves the horizontal part as it was.
  if (is_reflect && direction.y < 0.0f) direction.y = -direction.y;
  // Starting from no impulse, force 20 on mass 2 gives a speed of 10; with 0.5 seconds to zero the
  // deceleration is 20.
  const engine::Vector3 next = impact + direction * force / Mass(entity);
  // A zero time would stop the move on its first frame rather than divide by 0.
  const float deceleration = total_time_to_zero > 0.0f ? next.Magnitude() / total_time_to_zero : 1e30f;
  return {next, deceleration};
}

engine::Vector3 MovingSkill_SO::DuringMoving(EntityBase* entity, const engine::Vector3& impact,
                                             float speed_down_per_frame, float deltaTime,
                                             const engine::Vector3& vertical_speed, bool isMoveToPlayerFace) const {
  // A stunned entity loses its impulse altogether: the zero returned here becomes the caller's
  // stored value, so the dash does not resume afterwards.
  if (!entity || entity->IsStunt) return {0, 0, 0};
  const float step = speed_down_per_frame * deltaTime;
  const float speed = impact.Magnitude();
  const engine::Vector3 direction = SafeNormalize(impact);
  engine::Vector3 next{0, 0, 0};
  // The distance the decaying impulse covers within this frame, exactly: a
  // dash then goes as far at 30 frames a second as at 60.
  float covered;
  // With speed 10, deceleration 20 and a frame of 0.1 s, the step is 2, the next speed 8, and the
  // average of 9 covers 0.9 units.
  if (speed > 0.0f && !(step >= 0.0f && speed <= step)) {
    next = impact - direction * step;
    covered = 0.5f * (speed + next.Magnitude()) * deltaTime;
  } else {
    // The impulse runs out within this frame, so only the remaining stopping distance is covered:
    // speed 1 at deceleration 20 gives 1 / 40 = 0.025 units.
    covered = speed > 0.0f && speed_down_per_frame > 0.0f ? speed * speed / (2.0f * speed_down_per_frame) : 0.0f;
  }
  const MoveBehaviour* move = entity->moveBehaviour.Get();
  const float v = move ? move->_verticalVelocity : 0.0f;
  // The vertical part comes from the entity's own vertical velocity; the y of vertical_speed is
  // ignored.
  const engine::Vector3 own{vertical_speed.x * deltaTime, v * deltaTime, vertical_speed.z * deltaTime};
  if (isMoveToPlayerFace) {
    MoveBy(*entity, own + Facing(*entity) * covered);
  } else {
    MoveBy(*entity, own + direction * covered);
  }
  return next;
}

engine::Vector3 MovingSkill_SO::DuringMovingNonDecrease(EntityBase* entity, const engine::Vector3& impact,
                                                        float deltaTime, bool isMoveToPlayerFace) const {
  // The impulse comes back unchanged, so the caller decides when the move ends. No vertical
  // velocity is added here, unlike in DuringMoving.
  if (!entity || entity->IsStunt) return {0, 0, 0};
  if (isMoveToPlayerFace) {
    MoveBy(*entity, Facing(*entity) * impact.Magnitude() * deltaTime);
  } else {
    MoveBy(*entity, impact * deltaTime);
  }
  return impact;
}

void MovingSkill_SO::EndMoving(EntityBase* entity, bool isModifyGravity, bool isAntiGravity) const {
  if (!entity || !isModifyGravity) return;
  // Writes the opposite of the argument, so pass the same value as to StartMoving. The flag's
  // state before the move is not remembered.
  if (MoveBehaviour* move = entity->moveBehaviour.Get()) move->isAntiGravity = !isAntiGravity;
}

void MovingSkill_SO::FullEndMoving(EntityBase* entity) const {
  if (entity) SetSpeedParameter(*entity, 0.0f);
}

}  // namespace game
