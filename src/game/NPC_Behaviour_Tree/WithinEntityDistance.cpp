/*
 * Searches for one entity in range and reports it through m_ReturnedEntity. OnStart must run
 * first, since it squares the range that IsNear compares against. Each OnUpdate then calls Find,
 * which picks a single detection mode, gathers that mode's candidates and returns the first one
 * IsNear accepts, not the nearest. The collider buffer is kept between updates to spare
 * allocations, but its entries are cleared after use.
 */
#include "NPC_Behaviour_Tree/WithinEntityDistance.h"

#include "EntityBase.h"
#include "NPC_Behaviour_Tree/MovementUtility.h"
#include "NPC_Behaviour_Tree/TreeTaskHelpers.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <algorithm>

namespace game {
namespace {

engine::LayerMask IgnoreRaycastMask() {
  // A negative index means the project has no layer of that name; layer 2 is used then.
  const int layer = engine::LayerMask::NameToLayer("Ignore Raycast");
  return engine::LayerMask::FromLayer(layer >= 0 ? layer : 2);
}

}  // namespace

WithinEntityDistance::WithinEntityDistance() { m_IgnoreLayerMask = IgnoreRaycastMask(); }

// m_SqrMagnitude is not restored here, because OnStart derives it again from m_Magnitude.
void WithinEntityDistance::OnReset() {
  m_DetectionMode = kAllDetectionModes;
  m_TargetEntity = engine::Ref<EntityBase>();
  m_TargetEntities = std::vector<engine::Ref<EntityBase>>{};
  m_TargetTag = std::string();
  m_TargetLayerMask = engine::LayerMask();
  m_MaxCollisionCount = kDefaultMaxCollisionCount;
  m_Magnitude = 5.0f;
  m_LineOfSight = true;
  m_IgnoreLayerMask = IgnoreRaycastMask();
  m_Offset = engine::Vector3{0, 0, 0};
  m_TargetOffset = engine::Vector3{0, 0, 0};
  m_ReturnedEntity = engine::Ref<EntityBase>();
}

// Squaring once lets IsNear compare squared lengths without a square root: 5 becomes 25. A new
// m_Magnitude reaches that comparison only at the next start.
void WithinEntityDistance::OnStart() { m_SqrMagnitude = m_Magnitude.Value() * m_Magnitude.Value(); }

// Measures from the owner's position plus m_Offset to the target's position; m_TargetOffset
// matters only for the line of sight. The cheap distance test goes first, so a line is traced only
// for targets in range.
bool WithinEntityDistance::IsNear(EntityBase& target) const {
  const engine::Transform& self = GetTransform();
  const engine::Vector3 toTarget = target.GetTransform().GetPosition() - (self.GetPosition() + m_Offset.Value());
  // The limit itself is outside: with a range of 5, a gap of (3, 0, 4) gives 25 and fails, while
  // (3, 0, 3) gives 18 and passes. Written as a negated "less than", the test also rejects NaN.
  if (!(toTarget.SqrMagnitude() < m_SqrMagnitude)) return false;
  if (!m_LineOfSight.Value()) return true;
  engine::Transform* hit =
      MovementUtility::LineOfSight(self, m_Offset.Value(), target, m_TargetOffset.Value(), m_IgnoreLayerMask.Value());
  // Here a line that reaches nothing proves nothing: the target must be hit.
  return hit && MovementUtility::IsAncestor(*hit, target.GetTransform());
}

// The order of the blocks is the priority of the modes. A mode that applies gives the final answer
// even when it finds nothing, so later ones are not tried; only Tag with an empty tag lets the
// search go on to LayerMask.
EntityBase* WithinEntityDistance::Find() {
  const DetectionMode mode = m_DetectionMode.Value();
  if (HasDetectionMode(mode, DetectionMode::Object)) {
    EntityBase* target = m_TargetEntity.Value().Get();
    return target && IsNear(*target) ? target : nullptr;
  }
  if (HasDetectionMode(mode, DetectionMode::ObjectList)) {
    const engine::GameObject& owner = GetGameObject();
    for (const engine::Ref<EntityBase>& ref : m_TargetEntities.Value()) {
      EntityBase* entity = ref.Get();
      // Without an offset the owner is at distance 0 from itself and would pass the range test, so
      // it is left out.
      if (!entity || &entity->GetGameObject() == &owner) continue;
      if (IsNear(*entity)) return entity;
    }
    return nullptr;
  }
  if (HasDetectionMode(mode, DetectionMode::Tag) && !m_TargetTag.Value().empty()) {
    const engine::GameObject& owner = GetGameObject();
    for (engine::GameObject* go : MovementUtility::FindGameObjectsWithTag(m_TargetTag.Value())) {
      if (!go || go == &owner) continue;
      EntityBase* entity = MovementUtility::EntityOf(*go);
      if (entity && IsNear(*entity)) return entity;
    }
    return nullptr;
  }
  if (HasDetectionMode(mode, DetectionMode::LayerMask)) {
    // Sized on first use and then kept, so a later change of m_MaxCollisionCount does not resize
    // it. A count of 0 or less leaves it empty.
    if (m_OverlapColliders.empty() && m_MaxCollisionCount > 0) {
      m_OverlapColliders.assign(TreeTaskHelpers::OverlapBufferSize(m_MaxCollisionCount, *this, "WithinEntityDistance"),
                                nullptr);
    }
    const int count = engine::Physics::OverlapSphereNonAlloc(GetTransform().GetPosition(), m_Magnitude.Value(),
                                                             m_OverlapColliders, m_TargetLayerMask.Value());
    EntityBase* found = nullptr;
    // Ends through the loop condition instead of a return, so the clearing below is reached after
    // a find as well.
    for (int i = 0; i < count && !found; ++i) {
      engine::Collider* collider = m_OverlapColliders[static_cast<size_t>(i)];
      EntityBase* entity = collider ? MovementUtility::EntityOf(collider->GetGameObject()) : nullptr;
      if (entity && IsNear(*entity)) found = entity;
    }
    // Only the first count entries were written, so clearing those leaves no collider pointer that
    // could dangle by the next update.
    std::fill(m_OverlapColliders.begin(), m_OverlapColliders.begin() + count, nullptr);
    return found;
  }
  return nullptr;
}

engine::TaskStatus WithinEntityDistance::OnUpdate() {
  // A failed search leaves this empty, so no entity from an earlier update lingers.
  m_ReturnedEntity = engine::Ref<EntityBase>();
  EntityBase* found = Find();
  m_ReturnedEntity = engine::Ref<EntityBase>(found);
  return found ? engine::TaskStatus::Success : engine::TaskStatus::Failure;
}

void WithinEntityDistance::Register(engine::TaskRegistry& registry) {
  registry.Register<WithinEntityDistance>("WithinEntityDistance")
      .Field("m_DetectionMode", &WithinEntityDistance::m_DetectionMode)
      .Field("m_TargetEntity", &WithinEntityDistance::m_TargetEntity)
      .Field("m_TargetEntities", &WithinEntityDistance::m_TargetEntities)
      .Field("m_TargetTag", &WithinEntityDistance::m_TargetTag)
      .Field("m_TargetLayerMask", &WithinEntityDistance::m_TargetLayerMask)
      .Field("m_MaxCollisionCount", &WithinEntityDistance::m_MaxCollisionCount)
      .Field("m_Magnitude", &WithinEntityDistance::m_Magnitude)
      .Field("m_LineOfSight", &WithinEntityDistance::m_LineOfSight)
      .Field("m_IgnoreLayerMask", &WithinEntityDistance::m_IgnoreLayerMask)
      .Field("m_Offset", &WithinEntityDistance::m_Offset)
      .Field("m_TargetOffset", &WithinEntityDistance::m_TargetOffset)
      .Field("m_ReturnedEntity", &WithinEntityDistance::m_ReturnedEntity);
}

}  // namespace game
