#pragma once
// The attack button's choice of target. An aimed release (the button was
// dragged) takes the enemy along the aim; otherwise the hard-locked target;
// otherwise the enemy near the player that scores lowest on angle from the
// view direction plus four times its distance. A lone enemy counts only
// within 45 degrees of the view; among several there is no angle limit, only
// the first ten the physics query returns are weighed, and on equal scores
// the earlier one wins.

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsRecords.h"

#include <vector>

namespace engine {
class Transform;
}  // namespace engine

namespace game {

class BasicBehaviour;
class DynamicSkill;
class EntityBase;
class MoveBehaviour;
class PlayerAttackJoystick;
class PlayerCharacter;
class SelectAndLockTarget;
class UseSkillBehaviour;

class NearPlayerAttack : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<NearPlayerAttack>& type);
  // The width of an aimed search.
  static constexpr float kAimedRadius = 3.0f;

  float near_range = 10.0f;
  float too_close_range = 1.0f;
  engine::Ref<PlayerCharacter> player;
  engine::Ref<BasicBehaviour> player_basic_behaviour;
  engine::Ref<MoveBehaviour> player_move_behaviour;
  engine::Ref<UseSkillBehaviour> player_use_skill_behaviour;
  engine::Ref<DynamicSkill> normal_attack;
  engine::Ref<PlayerAttackJoystick> joystick;
  engine::Ref<SelectAndLockTarget> selectAndLockTarget;
  engine::LayerMask EnemyLayerMask = engine::LayerMask::Nothing();
  engine::Ref<engine::Transform> player_transform;
  std::vector<engine::RaycastHit> target_hits;
  int max_array_count = 10;
  engine::RaycastHit closest_enemy;
  float closestAngleBetween = 45.0f;
  float distanceToCenter = 0.0f;
  float angleBetween = 0.0f;
  float max_angle_to_rotate = 45.0f;
  float lowest_value = 0.0f;
  float value_multiply = 4.0f;

  // The auto-target; `custom_near_range` above 0 widens (or narrows) the
  // near search, else `near_range` is used. None when nothing qualifies.
  EntityBase* GetTarget(float custom_near_range);
  // Degrees (0 .. 180) between the main camera's view and the line from the
  // camera to `enemy_pos`, both on the ground plane.
  float GetAngleBetweenManually(const engine::Vector3& enemy_pos) const;

  void Start() override;

 private:
  EntityBase* AimedTarget();
  EntityBase* NearTarget(float radius);
  engine::Vector3 AimDirection() const;
  engine::Transform* PlayerTransform();
  static EntityBase* EntityOf(const engine::RaycastHit& hit);
  static engine::Vector3 PositionOf(const engine::RaycastHit& hit);
};

}  // namespace game
