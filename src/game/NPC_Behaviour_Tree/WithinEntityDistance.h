#pragma once
// Condition: is an entity within m_Magnitude of the owner (all three axes
// count), optionally in clear line of sight? Modes are tried as by
// CanSeeEntity; the entity found goes to m_ReturnedEntity.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"

#include <vector>

namespace engine {
class Collider;
class TaskRegistry;
}  // namespace engine

namespace game {

class WithinEntityDistance : public engine::Conditional {
 public:
  static constexpr int kDefaultMaxCollisionCount = 200;
  static void Register(engine::TaskRegistry& registry);
  WithinEntityDistance();

  SharedDetectionMode m_DetectionMode{kAllDetectionModes};
  SharedEntityBase m_TargetEntity;
  SharedEntityList m_TargetEntities;
  engine::SharedString m_TargetTag;
  engine::SharedLayerMask m_TargetLayerMask;
  int m_MaxCollisionCount = kDefaultMaxCollisionCount;
  engine::SharedFloat m_Magnitude{5.0f};
  engine::SharedBool m_LineOfSight{false};
  engine::SharedLayerMask m_IgnoreLayerMask;
  engine::SharedVector3 m_Offset;
  engine::SharedVector3 m_TargetOffset;
  SharedEntityBase m_ReturnedEntity;

  void OnStart() override;
  engine::TaskStatus OnUpdate() override;
  void OnReset() override;

  float m_SqrMagnitude = 25.0f;

 private:
  bool IsNear(EntityBase& target) const;
  EntityBase* Find();

  // Filled and emptied within one tick; never read across frames.
  std::vector<engine::Collider*> m_OverlapColliders;
};

}  // namespace game
