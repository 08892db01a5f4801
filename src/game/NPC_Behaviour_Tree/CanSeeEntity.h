#pragma once
// Condition: is an entity in view of the owner? The detection modes are
// tried in order (one target, a list, a tag, colliders on layers) until one
// finds an entity; the entity seen goes to m_ReturnedEntity.

#include "NPC_Behaviour_Tree/SharedTreeVariables.h"
#include "engine/ai/Conditional.h"
#include "engine/ai/Shared.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Collider;
class TaskRegistry;
}  // namespace engine

namespace game {

class CanSeeEntity : public engine::Conditional {
 public:
  static constexpr int kDefaultMaxCollisionCount = 200;
  static void Register(engine::TaskRegistry& registry);
  CanSeeEntity();

  SharedDetectionMode m_DetectionMode{kAllDetectionModes};
  SharedEntityBase m_TargetEntity;
  SharedEntityList m_TargetEntities;
  engine::SharedString m_TargetTag;
  engine::SharedLayerMask m_TargetLayerMask;
  int m_MaxCollisionCount = kDefaultMaxCollisionCount;
  engine::SharedLayerMask m_IgnoreLayerMask;
  engine::SharedFloat m_FieldOfViewAngle{90.0f};
  engine::SharedFloat m_ViewDistance{1000.0f};
  engine::SharedVector3 m_Offset;
  engine::SharedVector3 m_TargetOffset;
  engine::SharedBool m_DisableAgentColliderLayer{false};
  SharedEntityBase m_ReturnedEntity;

  engine::TaskStatus OnUpdate() override;
  void OnBehaviorComplete() override;
  void OnReset() override;

  // Working state, open for tests.
  std::vector<engine::Ref<engine::GameObject>> m_AgentColliderGameObjects;
  std::vector<int> m_OriginalColliderLayer;
  int m_IgnoreRaycastLayer = 2;

 private:
  EntityBase* Sense();
  void GatherAgentColliders();

  bool collidersGathered_ = false;
  // Filled and emptied within one tick; never read across frames.
  std::vector<engine::Collider*> m_OverlapColliders;
};

}  // namespace game
