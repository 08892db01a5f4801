/*
 * Runs two independent loops for an enemy group. A coroutine started in OnEnable keeps re-placing
 * the patrol points, while Update watches the enemy that Awake looked up. Update hands the points
 * to the enemy's tree once per tree run, tracked by waypointsGiven_, and applies the leash, whose
 * second half finishes in a short coroutine.
 */
#include "Human/Enemy/PatrolPointRandom.h"

#include "Human/Enemy/EnemyBase.h"
#include "engine/ai/BehaviorTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <vector>

namespace game {

void PatrolPointRandom::Describe(engine::TypeBuilder<PatrolPointRandom>& type) {
  type.Field("spawn_point", &PatrolPointRandom::spawn_point)
      .Field("patrol_1", &PatrolPointRandom::patrol_1)
      .Field("patrol_2", &PatrolPointRandom::patrol_2)
      .Field("min_range", &PatrolPointRandom::min_range)
      .AtLeast(0.0)
      .Field("max_range", &PatrolPointRandom::max_range)
      .AtLeast(0.0);
}

void PatrolPointRandom::Awake() {
  // An enemy assigned before waking is kept, and the hierarchy lookup is skipped.
  if (enemy) return;
  engine::Transform* group = GetTransform().GetChild(0);
  engine::Transform* holder = group ? group->GetChild(0) : nullptr;
  if (holder) enemy = holder->GetGameObject().GetComponent<EnemyBase>();
  if (!enemy) {
    engine::Log::Warning("{}: PatrolPointRandom: no EnemyBase on the first child of the first child; the leash is off",
                         GetGameObject().GetName());
  }
}

// Started on every activation: deactivating the group stops the routine.
void PatrolPointRandom::OnEnable() {
  waypointsGiven_ = false;
  StartCoroutine(RedrawPatrolPoints());
}

// A tree asset cannot name scene objects, so its "Patrol Points" start empty
// and the enemy would only stand; the group that owns the points fills them in.
void PatrolPointRandom::GiveWaypointsToTree(EnemyBase& walker) {
  engine::BehaviorTree* tree = walker.behaviorTree.Get();
  // Returning before the flag is set makes Update try again next frame, until the tree is running.
  if (!tree || !tree->IsRunning()) return;
  waypointsGiven_ = true;
  std::vector<engine::Ref<engine::Transform>> points;
  if (patrol_1) points.push_back(patrol_1);
  if (patrol_2) points.push_back(patrol_2);
  if (points.empty()) return;
  tree->SetVariableValue(kPatrolPointsVariable, std::move(points));
}

float PatrolPointRandom::RandomOffset() const {
  // Sorting the two limits lets a pair written upside down work as well.
  const float low = std::min(min_range, max_range);
  const float high = std::max(min_range, max_range);
  const float magnitude = engine::Random::Range(low, high);
  // The sign is drawn apart from the size, so with 0.5 and 2.0 the offset falls in -2.0..-0.5 or
  // 0.5..2.0, never closer to zero.
  return engine::Random::value() < 0.5f ? -magnitude : magnitude;
}

engine::Vector3 PatrolPointRandom::RandomPoint() const {
  engine::Vector3 point = spawn_point ? spawn_point->GetLocalPosition() : engine::Vector3{0, 0, 0};
  point.x += RandomOffset();
  point.z += RandomOffset();
  return point;
}

engine::Routine PatrolPointRandom::RedrawPatrolPoints() {
  // Re-draws fall on a 5 s grid from the first, whatever the frame length.
  double due = engine::Time::GameTime();
  while (true) {
    if (patrol_1) patrol_1->SetLocalPosition(RandomPoint());
    if (patrol_2) patrol_2->SetLocalPosition(RandomPoint());
    due += kRedrawSeconds;
    // A wake-up at 5.02 s after a start at 0 moves due to 10 and waits 4.98 s, so lateness does
    // not add up. If due has already passed, the wait is 0.
    co_await engine::WaitForSeconds(static_cast<float>(std::max(0.0, due - engine::Time::GameTime())));
  }
}

void PatrolPointRandom::Update() {
  EnemyBase* chaser = enemy.Get();
  if (!chaser) return;
  if (chaser->IsDeath) {
    // Keeps the flag down for as long as the enemy is dead, so the points are handed over again
    // once it lives and its tree runs.
    waypointsGiven_ = false;
  } else if (!waypointsGiven_) {
    GiveWaypointsToTree(*chaser);
  }
  if (!chaser->IsTargetingPlayer) return;
  engine::Transform& body = chaser->GetTransform();
  // The length is taken from the parent's origin, not from spawn_point. The reset below brings it
  // to 0, so the leash does not fire again on the next frame unless the enemy has strayed again.
  if (!(body.GetLocalPosition().Magnitude() > kLeashDistance)) return;
  body.SetLocalPosition(engine::Vector3{0, 0, 0});
  // The agent stays off until BackToPatrolAfterLeash switches it on again, just before it sends
  // the enemy back to patrol.
  if (chaser->Entity_navmeshAgent) chaser->Entity_navmeshAgent->SetEnabled(false);
  StartCoroutine(BackToPatrolAfterLeash());
}

engine::Routine PatrolPointRandom::BackToPatrolAfterLeash() {
  co_await engine::WaitForSeconds(kBackToPatrolDelay);
  // Looked up again after the wait, since the enemy may be gone by then.
  EnemyBase* chaser = enemy.Get();
  if (!chaser) co_return;
  if (chaser->Entity_navmeshAgent) chaser->Entity_navmeshAgent->SetEnabled(true);
  chaser->BackToPatrol(*chaser);
}

}  // namespace game
