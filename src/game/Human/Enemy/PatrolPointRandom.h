#pragma once
// On the root of an enemy group: keeps moving the group's two patrol points
// to fresh random spots near the spawn point, and pulls a chasing enemy back
// home when it strays too far. The enemy is the EnemyBase on the first child
// of the group's first child; the three points are children of one parent,
// so their local positions compare. The two patrol points are also handed
// to the enemy's tree as its "Patrol Points" whenever the tree (re)starts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game {

class EnemyBase;

class PatrolPointRandom : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PatrolPointRandom>& type);
  static constexpr float kRedrawSeconds = 5.0f;
  static constexpr float kLeashDistance = 50.0f;
  static constexpr float kBackToPatrolDelay = 0.1f;
  static constexpr const char* kPatrolPointsVariable = "Patrol Points";

  engine::Ref<engine::Transform> spawn_point;
  engine::Ref<engine::Transform> patrol_1;
  engine::Ref<engine::Transform> patrol_2;
  float min_range = 0.5f;
  float max_range = 2.0f;
  engine::Ref<EnemyBase> enemy;

  // The spawn point's local position moved on x and z by an offset of
  // min_range..max_range on either side, each axis drawn on its own.
  engine::Vector3 RandomPoint() const;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  float RandomOffset() const;
  void GiveWaypointsToTree(EnemyBase& walker);
  engine::Routine RedrawPatrolPoints();
  engine::Routine BackToPatrolAfterLeash();

  // Set once the running tree holds the two points; cleared on death and on
  // activation, as the tree restarts then with its variables reset.
  bool waypointsGiven_ = false;
};

}  // namespace game
