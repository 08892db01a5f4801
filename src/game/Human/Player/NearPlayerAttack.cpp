/*
 * Picks the enemy an attack should go to. GetTarget tries three sources in order: the aimed search
 * after a drag, the locked target, then a scored search around the player. The searches query
 * physics with the enemy layer mask and map each collider back to its entity. Angles are measured
 * from the main camera's view, while distances are measured from the player. The working fields,
 * such as the hit list and the lowest score, are overwritten by each near search and carry nothing
 * over to the next.
 */
#include "Human/Player/NearPlayerAttack.h"

#include "Camera/SelectAndLockTarget.h"
#include "EntityBase.h"
#include "HUD/DynamicSkill.h"
#include "HUD/PlayerAttackJoystick.h"
#include "Human/BasicBehaviour.h"
#include "Human/MoveBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "Human/UseSkillBehaviour.h"
#include "Skills/SkillArrowDirection.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

namespace game {

void NearPlayerAttack::Describe(engine::TypeBuilder<NearPlayerAttack>& type) {
  type.Field("near_range", &NearPlayerAttack::near_range)
      .Field("too_close_range", &NearPlayerAttack::too_close_range)
      .Field("player", &NearPlayerAttack::player)
      .Field("player_basic_behaviour", &NearPlayerAttack::player_basic_behaviour)
      .Field("player_move_behaviour", &NearPlayerAttack::player_move_behaviour)
      .Field("player_use_skill_behaviour", &NearPlayerAttack::player_use_skill_behaviour)
      .Field("normal_attack", &NearPlayerAttack::normal_attack)
      .Field("joystick", &NearPlayerAttack::joystick)
      .Field("selectAndLockTarget", &NearPlayerAttack::selectAndLockTarget)
      .Field("EnemyLayerMask", &NearPlayerAttack::EnemyLayerMask)
      .Field("max_array_count", &NearPlayerAttack::max_array_count)
      .Field("max_angle_to_rotate", &NearPlayerAttack::max_angle_to_rotate)
      .Field("value_multiply", &NearPlayerAttack::value_multiply);
}

void NearPlayerAttack::Start() { PlayerTransform(); }

// Caches the transform on first use, so a player assigned after Start is still picked up.
// AimedTarget and NearTarget use the cached value directly and rely on GetTarget having called
// this first.
engine::Transform* NearPlayerAttack::PlayerTransform() {
  if (!player_transform && player) player_transform = &player->GetTransform();
  return player_transform.Get();
}

// The collider may sit on a child of the enemy, so the entity is looked for up through the
// parents.
EntityBase* NearPlayerAttack::EntityOf(const engine::RaycastHit& hit) {
  engine::GameObject* object = hit.GetGameObject();
  return object ? object->GetComponentInParent<EntityBase>(true) : nullptr;
}

engine::Vector3 NearPlayerAttack::PositionOf(const engine::RaycastHit& hit) {
  // An overlap at the start of a sweep has no contact point of its own: the
  // enemy's place is where its collider's object stands.
  const engine::Transform* t = hit.GetTransform();
  return t ? t->GetPosition() : hit.point;
}

engine::Vector3 NearPlayerAttack::AimDirection() const {
  // The arrow lies flat with its right axis along the aim.
  const SkillArrowDirection* arrow =
      player_transform ? player_transform->GetGameObject().GetComponentInChildren<SkillArrowDirection>(true) : nullptr;
  engine::Vector3 aim = arrow ? arrow->GetTransform().Right() : engine::Vector3{0, 0, 0};
  aim.y = 0.0f;
  // Without an arrow, or with one pointing straight up or down, nothing is left once the height is
  // dropped, and the player's facing is used instead.
  if (aim.SqrMagnitude() < 1e-10f && player_transform) aim = player_transform->Forward();
  return aim;
}

EntityBase* NearPlayerAttack::GetTarget(float custom_near_range) {
  if (!PlayerTransform()) return nullptr;
  if (joystick && joystick->isDragged) {
    // The drag is used up here, so one drag gives one aimed search. A miss returns null and does
    // not fall back to the locked or near target.
    joystick->isDragged = false;
    return AimedTarget();
  }
  if (selectAndLockTarget && selectAndLockTarget->targeted_entity) return selectAndLockTarget->targeted_entity.Get();
  return NearTarget(custom_near_range > 0.0f ? custom_near_range : near_range);
}

EntityBase* NearPlayerAttack::AimedTarget() {
  engine::RaycastHit hit;
  const engine::Vector3 aim = AimDirection();
  if (aim.SqrMagnitude() < 1e-10f) return nullptr;
  // The sweep length is near_range; the custom range given to GetTarget affects only the near
  // search.
  if (!engine::Physics::SphereCast(player_transform->GetPosition(), kAimedRadius, aim, hit, near_range,
                                   EnemyLayerMask)) {
    return nullptr;
  }
  return EntityOf(hit);
}

EntityBase* NearPlayerAttack::NearTarget(float radius) {
  closestAngleBetween = max_angle_to_rotate;
  // A starting limit meant to lie above real scores: 10 + 999 = 1009 with the default range, while
  // an enemy 20 degrees off at 5 units scores 20 + 5 * 4 = 40.
  lowest_value = near_range + 999.0f;
  closest_enemy = {};
  const engine::Vector3 origin = player_transform->GetPosition();
  // A sweep of zero length is an overlap test around the player, which is why positions are taken
  // through PositionOf and not from contact points.
  target_hits = engine::Physics::SphereCastAll(origin, radius, player_transform->Forward(), 0.0f, EnemyLayerMask);
  if (target_hits.empty()) return nullptr;

  if (target_hits.size() == 1) {
    EntityBase* entity = EntityOf(target_hits.front());
    angleBetween = GetAngleBetweenManually(PositionOf(target_hits.front()));
    // The comparison is strict, so a lone enemy at exactly the limit angle is refused.
    return angleBetween < closestAngleBetween && entity && !entity->IsDeath ? entity : nullptr;
  }

  EntityBase* best = nullptr;
  // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
  // count. With 14 hits and a limit of 10, the last 4 are not looked at.
  const size_t count = std::min(target_hits.size(), static_cast<size_t>(std::max(0, max_array_count)));
  for (size_t i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = target_hits[i];
    EntityBase* entity = EntityOf(hit);
    if (!entity || entity->IsDeath) continue;
    const engine::Vector3 position = PositionOf(hit);
    angleBetween = GetAngleBetweenManually(position);
    distanceToCenter = (position - origin).Magnitude();
    // Lower is better. With the default factor 4, an enemy 10 degrees off at 8 units scores 10 +
    // 32 = 42 and loses to one 30 degrees off at 2 units, which scores 30 + 8 = 38.
    const float score = angleBetween + distanceToCenter * value_multiply;
    if (score < lowest_value) {
      lowest_value = score;
      closest_enemy = hit;
      best = entity;
    }
  }
  return best;
}

float NearPlayerAttack::GetAngleBetweenManually(const engine::Vector3& enemy_pos) const {
  // Without a main camera the player's own view stands in for it.
  const engine::Transform* view =
      GlobalVariables::mainCameraTransform ? GlobalVariables::mainCameraTransform.Get() : player_transform.Get();
  if (!view) return 0.0f;
  const engine::Vector3 from = view->GetLocalPosition();
  const engine::Vector3 forward = view->Forward();
  // Height is left out, so an enemy on a ledge is judged by its ground direction alone.
  const double vx = enemy_pos.x - from.x, vz = enemy_pos.z - from.z;
  const double fx = forward.x, fz = forward.z;
  const double lengths = std::sqrt(vx * vx + vz * vz) * std::sqrt(fx * fx + fz * fz);
  // An enemy straight above or below the view point has no ground direction and counts as dead
  // ahead.
  if (lengths < 1e-15) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would return NaN. For a forward of (0,
  // 1) and an offset of (1, 0) the cosine is 0 and the angle 90 degrees.
  const double cosine = std::clamp((vx * fx + vz * fz) / lengths, -1.0, 1.0);
  return static_cast<float>(std::acos(cosine) * 180.0 / 3.14159265358979323846);
}

}  // namespace game
