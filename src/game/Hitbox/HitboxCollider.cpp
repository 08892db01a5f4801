/*
 * Turns physics contacts of a skill's hitbox into calls on the skill or on the entity touched.
 * Ground and player layers, when enabled, go to the skill as touches; other colliders are looked
 * up as entities and told of the contact. collidingEntitiesID remembers who has been hit, so an
 * entity is reported once until its id is removed. Without a skill the contact handlers do
 * nothing.
 */
#include "Hitbox/HitboxCollider.h"

#include "EntityBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsRecords.h"

#include <algorithm>

namespace game {

void HitboxCollider::Describe(engine::TypeBuilder<HitboxCollider>& type) {
  type.Field("IsCanColliderGround", &HitboxCollider::IsCanColliderGround)
      .Field("IsCanColliderPlayer", &HitboxCollider::IsCanColliderPlayer)
      .Field("custom_touch_point", &HitboxCollider::custom_touch_point)
      .RuntimeState("subSkillOrder", &HitboxCollider::subSkillOrder);
}

void HitboxCollider::Awake() { hitboxTransform = &GetTransform(); }

bool HitboxCollider::IsTargetInHitbox(const EntityBase& target) const {
  return std::find(collidingEntitiesID.begin(), collidingEntitiesID.end(), target.Entity_Unique_ID) !=
         collidingEntitiesID.end();
}

void HitboxCollider::GroundCall(const engine::Vector3& hit_pos, const engine::Vector3& contact_point) {
  if (skill) skill->GroundColliderCall(hit_pos, contact_point);
}

void HitboxCollider::PlayerCall(const engine::Vector3& hit_pos) {
  if (skill) skill->PlayerColliderCall(hit_pos);
}

// Picks the point a touch is measured from, in falling order: the custom point, the user's hand,
// the user's own position, and the hitbox itself when there is no user.
engine::Vector3 HitboxCollider::TouchOrigin(bool leftHand) const {
  if (custom_touch_point) return custom_touch_point->GetPosition();
  EntityBase* user = skill ? skill->SourceObject() : nullptr;
  if (!user) return GetTransform().GetPosition();
  const engine::Ref<engine::Transform>& hand = leftHand ? user->left_hand_pos : user->right_hand_pos;
  return hand ? hand->GetPosition() : user->GetTransform().GetPosition();
}

void HitboxCollider::OnTriggerEnter(engine::Collider& other) {
  if (!skill) return;
  const int layer = other.GetGameObject().GetLayer();
  // An enabled layer ends the handling here, so such a collider gets no entity contact. With the
  // flag off, the same collider falls through to the entity lookup below.
  if (IsCanColliderGround && layer == GlobalVariables::groundLayerNumber) {
    GroundCall(other.ClosestPointOnBounds(TouchOrigin(false)), engine::Vector3{0, 0, 0});
    return;
  }
  if (IsCanColliderPlayer && layer == GlobalVariables::playerLayerNumber) {
    PlayerCall(other.ClosestPointOnBounds(TouchOrigin(false)));
    return;
  }
  EntityBase* target = other.GetGameObject().GetComponent<EntityBase>();
  // The id check drops a second collider on the same target while the first contact is still
  // recorded.
  if (!target || target->IsNocolliderWithSkill || IsTargetInHitbox(*target)) return;
  EntityBase* user = skill->SourceObject();
  // Keeps a skill from hitting its own user; identity is decided by the unique id.
  if (user && user->Entity_Unique_ID == target->Entity_Unique_ID) return;
  // Recorded before the target is told, so a further contact raised during that call already finds
  // the id.
  collidingEntitiesID.push_back(target->Entity_Unique_ID);
  // Measured from the custom point only for touches; a blow comes from a hand.
  engine::Vector3 hand = user ? user->GetTransform().GetPosition() : GetTransform().GetPosition();
  if (user) {
    // Any side other than Left uses the right hand. If that hand is not set, the user's position
    // from above stays in use.
    const engine::Ref<engine::Transform>& from =
        skill->current_damage_side == DamageSide::Left ? user->left_hand_pos : user->right_hand_pos;
    if (from) hand = from->GetPosition();
  }
  // The local reference keeps naming this skill even if the contact call changes the hitbox's
  // skill member.
  engine::Ref<SkillBaseObjectPart> keep = skill;
  target->OnSkillHitboxContact(*keep, other.ClosestPointOnBounds(hand), true, subSkillOrder);
}

void HitboxCollider::OnTriggerExit(engine::Collider& other) {
  // Only a continuous skill reports the end of a contact. For any other the id stays in the list,
  // so leaving and re-entering the hitbox does not hit the same target again.
  if (!skill || !skill->shared_skill_base || !skill->shared_skill_base->isHitContinuous) return;
  EntityBase* target = other.GetGameObject().GetComponent<EntityBase>();
  if (!target || target->IsNocolliderWithSkill) return;
  auto it = std::find(collidingEntitiesID.begin(), collidingEntitiesID.end(), target->Entity_Unique_ID);
  // Only a recorded entity is reported as leaving, so each end follows a reported start. Erasing
  // the id lets the next entry count as a new contact.
  if (it == collidingEntitiesID.end()) return;
  collidingEntitiesID.erase(it);
  engine::Ref<SkillBaseObjectPart> keep = skill;
  target->OnSkillHitboxContact(*keep, engine::Vector3{0, 0, 0}, false, subSkillOrder);
}

void HitboxCollider::OnCollisionEnter(const engine::Collision& collision) {
  if (!skill || !IsCanColliderGround || !collision.collider) return;
  if (collision.collider->GetGameObject().GetLayer() != GlobalVariables::groundLayerNumber) return;
  // Solid collisions supply a real contact point, unlike the trigger path, which passes zero for
  // it. Here the hit position is the one that falls back to zero, when no custom point is set.
  const engine::Vector3 hit = custom_touch_point ? custom_touch_point->GetPosition() : engine::Vector3{0, 0, 0};
  const engine::Vector3 contact = collision.contacts.empty() ? engine::Vector3{0, 0, 0} : collision.contacts[0].point;
  GroundCall(hit, contact);
}

}  // namespace game
