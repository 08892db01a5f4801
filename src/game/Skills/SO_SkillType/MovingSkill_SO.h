#pragma once
// Moves a skill's user: dashes, leaps and rushes with an impulse that decays
// to zero or stays constant. The caller keeps the impulse between frames; a
// runtime skill whose definition names this module counts as a moving skill.

#include "Skills/SO_SkillType/SkillTypeBase_SO.h"
#include "engine/math/Vector3.h"

#include <utility>

namespace game {

class EntityBase;

class MovingSkill_SO : public SkillTypeBase_SO {
 public:
  static constexpr float kMovingAnimationSpeed = 5.0f;

  void StartMoving(EntityBase* entity, const engine::Vector3& impact, bool isModifyGravity, bool isAntiGravity,
                   bool isRotateToDirection) const;
  engine::Vector3 AddDashImpact(const EntityBase* entity, const engine::Vector3& dir, float force) const;
  // The new impulse and the deceleration that brings it to zero in
  // `total_time_to_zero` seconds.
  std::pair<engine::Vector3, float> AddDashImpact(const EntityBase* entity, const engine::Vector3& dir, float force,
                                                  const engine::Vector3& impact, float total_time_to_zero,
                                                  bool is_reflect) const;
  engine::Vector3 DuringMoving(EntityBase* entity, const engine::Vector3& impact, float speed_down_per_frame,
                               float deltaTime, const engine::Vector3& vertical_speed, bool isMoveToPlayerFace) const;
  engine::Vector3 DuringMovingNonDecrease(EntityBase* entity, const engine::Vector3& impact, float deltaTime,
                                          bool isMoveToPlayerFace) const;
  void EndMoving(EntityBase* entity, bool isModifyGravity, bool isAntiGravity) const;
  void FullEndMoving(EntityBase* entity) const;

  // Divides by the length above 1e-5, else the zero vector.
  static engine::Vector3 SafeNormalize(const engine::Vector3& v);
};

}  // namespace game
