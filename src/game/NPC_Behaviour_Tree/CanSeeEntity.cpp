/*
 * Checks whether the agent sees a target within its view angle and distance, and publishes the
 * entity in m_ReturnedEntity. OnUpdate can first move the agent's own colliders to the ignored
 * layer; it then runs Sense and puts the layers back. Sense tries the enabled modes in a fixed
 * order, namely object, list, tag and layer mask, and stops at the first that yields an entity.
 * The collider list and the overlap buffer are built on first use and kept for later updates.
 */
#include "NPC_Behaviour_Tree/CanSeeEntity.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/MovementUtility.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace game {

// Keeps the member's default layer index when the lookup gives a negative result. The mask is
// built from the final index, so the lookup has to come first.
CanSeeEntity::CanSeeEntity() {
  const int layer = engine::LayerMask::NameToLayer("Ignore Raycast");
  if (layer >= 0) m_IgnoreRaycastLayer = layer;
  m_IgnoreLayerMask = engine::LayerMask::FromLayer(m_IgnoreRaycastLayer);
}

// Restores the settings but not the working state: the gathered colliders and the overlap buffer
// stay. The ignore mask is rebuilt from the layer found by the constructor.
void CanSeeEntity::OnReset() {
  m_DetectionMode = kAllDetectionModes;
  m_TargetEntity = engine::Ref<EntityBase>();
  m_TargetEntities = std::vector<engine::Ref<EntityBase>>{};
  m_TargetTag = std::string();
  m_TargetLayerMask = engine::LayerMask();
  m_MaxCollisionCount = kDefaultMaxCollisionCount;
  m_IgnoreLayerMask = engine::LayerMask::FromLayer(m_IgnoreRaycastLayer);
  m_FieldOfViewAngle = 90.0f;
  m_ViewDistance = 500.0f;
  m_Offset = engine::Vector3{0, 0, 0};
  m_TargetOffset = engine::Vector3{0, 0, 0};
  m_DisableAgentColliderLayer = false;
  m_ReturnedEntity = engine::Ref<EntityBase>();
}

void CanSeeEntity::GatherAgentColliders() {
  // Set even if no collider turns up, so the search runs once per task. Colliders added to the
  // agent afterwards are not picked up.
  collidersGathered_ = true;
  std::vector<engine::Collider*> colliders;
  GetGameObject().GetComponentsInChildren(colliders, false);
  for (engine::Collider* collider : colliders) {
    engine::Ref<engine::GameObject> go(&collider->GetGameObject());
    // Lists an object once however many colliders it has. With two entries for an object on layer
    // 8, the first would save 8 and the second the ignored layer; restoring in the same order
    // would then leave the object on the ignored layer.
    if (std::find(m_AgentColliderGameObjects.begin(), m_AgentColliderGameObjects.end(), go) ==
        m_AgentColliderGameObjects.end()) {
      m_AgentColliderGameObjects.push_back(go);
    }
  }
  // Runs parallel to the object list. The zeros are placeholders that OnUpdate overwrites before
  // it restores from them.
  m_OriginalColliderLayer.assign(m_AgentColliderGameObjects.size(), 0);
}

engine::TaskStatus CanSeeEntity::OnUpdate() {
  m_ReturnedEntity = engine::Ref<EntityBase>();
  // Read once, so that moving and restoring take the same branch even if the shared variable
  // changes during Sense.
  const bool moveColliders = m_DisableAgentColliderLayer.Value();
  if (moveColliders) {
    if (!collidersGathered_) GatherAgentColliders();
    for (size_t i = 0; i < m_AgentColliderGameObjects.size(); ++i) {
      if (engine::GameObject* go = m_AgentColliderGameObjects[i].Get()) {
        m_OriginalColliderLayer[i] = go->GetLayer();
        go->SetLayer(m_IgnoreRaycastLayer);
      }
    }
  }
  // Sense is a separate method so that its early returns all come back here. A return added
  // between the two loops would leave the agent's colliders on the ignored layer.
  EntityBase* seen = Sense();
  if (moveColliders) {
    for (size_t i = 0; i < m_AgentColliderGameObjects.size(); ++i) {
      if (engine::GameObject* go = m_AgentColliderGameObjects[i].Get()) go->SetLayer(m_OriginalColliderLayer[i]);
    }
  }
  // With nothing seen this stores an empty reference, so an entity from an earlier update does not
  // linger.
  m_ReturnedEntity = engine::Ref<EntityBase>(seen);
  return seen ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
}

EntityBase* CanSeeEntity::Sense() {
  const engine::Transform& self = GetTransform();
  const DetectionMode mode = m_DetectionMode.Value();
  const engine::Vector3 offset = m_Offset.Value();
  const engine::Vector3 targetOffset = m_TargetOffset.Value();
  const float fov = m_FieldOfViewAngle.Value();
  const float distance = m_ViewDistance.Value();
  const engine::LayerMask ignore = m_IgnoreLayerMask.Value();

  if (HasDetectionMode(mode, DetectionMode::Object)) {
    if (EntityBase* target = m_TargetEntity.Value().Get()) {
      // A visible single target wins at once, even if an entity in the list is closer to the
      // forward line.
      if (EntityBase* seen = MovementUtility::WithinSight(self, offset, fov, distance, target, targetOffset, ignore))
        return seen;
    }
  }
  // Smallest angle wins; a later candidate replaces the best only when strictly nearer the forward line.
  EntityBase* best = nullptr;
  float bestAngle = 0.0f;
  auto consider = [&](EntityBase* candidate) {
    float angle = 0.0f;
    EntityBase* seen =
        MovementUtility::WithinSight(self, offset, fov, distance, candidate, targetOffset, 0.0f, angle, ignore);
    // For angles of 30, 10 and 10 degrees, the first 10 replaces the 30 and the second 10 loses
    // the tie. The null test admits the first hit, as no angle is below the initial 0.
    if (seen && (!best || angle < bestAngle)) {
      best = seen;
      bestAngle = angle;
    }
  };
  if (HasDetectionMode(mode, DetectionMode::ObjectList)) {
    for (const engine::Ref<EntityBase>& entity : m_TargetEntities.Value()) consider(entity.Get());
    // Returning here keeps list and tag candidates from competing; beyond this line best is still
    // null.
    if (best) return best;
  }
  if (HasDetectionMode(mode, DetectionMode::Tag) && !m_TargetTag.Value().empty()) {
    for (engine::GameObject* go : MovementUtility::FindGameObjectsWithTag(m_TargetTag.Value())) {
      consider(MovementUtility::EntityOf(*go));
    }
    if (best) return best;
  }
  if (HasDetectionMode(mode, DetectionMode::LayerMask)) {
    // Allocated on the first layer search and reused. Once it has a size, a later change of
    // m_MaxCollisionCount does not resize it.
    if (m_OverlapColliders.empty() && m_MaxCollisionCount > 0) {
      m_OverlapColliders.assign(TreeTaskHelpers::OverlapBufferSize(m_MaxCollisionCount, *this, "CanSeeEntity"),
                                nullptr);
    }
    // This overload chooses among the overlapped colliders itself, so the angle comparison in
    // consider plays no part in this mode.
    return MovementUtility::WithinSight(self, offset, fov, distance, m_OverlapColliders, m_TargetLayerMask.Value(),
                                        targetOffset, ignore);
  }
  return nullptr;
}

// The cache belongs to MovementUtility rather than to this task, so clearing it also affects its
// other users.
void CanSeeEntity::OnBehaviorComplete() { MovementUtility::ClearCache(); }

// Binds the settings and the result. The gathered objects, their saved layers and the overlap
// buffer are left out, being working state that is built while the task runs.
void CanSeeEntity::Register(engine::TaskRegistry& registry) {
  registry.Register<CanSeeEntity>("CanSeeEntity")
      .Field("m_DetectionMode", &CanSeeEntity::m_DetectionMode)
      .Field("m_TargetEntity", &CanSeeEntity::m_TargetEntity)
      .Field("m_TargetEntities", &CanSeeEntity::m_TargetEntities)
      .Field("m_TargetTag", &CanSeeEntity::m_TargetTag)
      .Field("m_TargetLayerMask", &CanSeeEntity::m_TargetLayerMask)
      .Field("m_MaxCollisionCount", &CanSeeEntity::m_MaxCollisionCount)
      .Field("m_IgnoreLayerMask", &CanSeeEntity::m_IgnoreLayerMask)
      .Field("m_FieldOfViewAngle", &CanSeeEntity::m_FieldOfViewAngle)
      .Field("m_ViewDistance", &CanSeeEntity::m_ViewDistance)
      .Field("m_Offset", &CanSeeEntity::m_Offset)
      .Field("m_TargetOffset", &CanSeeEntity::m_TargetOffset)
      .Field("m_DisableAgentColliderLayer", &CanSeeEntity::m_DisableAgentColliderLayer)
      .Field("m_ReturnedEntity", &CanSeeEntity::m_ReturnedEntity);
}

}  // namespace game
