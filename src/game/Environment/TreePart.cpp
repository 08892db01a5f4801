/*
 * Drives one chunk through a felling: Fall shows it, the first skill trigger pushes it, a delayed
 * tween shrinks and hides it, and ResetPos returns it to the pose recorded in Awake. Disabling the
 * component clears both flags, which readies the chunk for the next felling. Fall must come before
 * DelayDoScale, which ignores an inactive object.
 */
#include "Environment/TreePart.h"

#include "Environment/TreeManager.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Transform& TreePart::Self() const { return selfTransform ? *selfTransform : GetTransform(); }
engine::GameObject& TreePart::Object() const { return selfGameobject ? *selfGameobject : GetGameObject(); }

void TreePart::Awake() {
  const engine::Transform& t = Self();
  origin_loc_pos = t.GetLocalPosition();
  origin_loc_rot = t.GetLocalRotation();
  origin_loc_scale = t.GetLocalScale();
  // A standing tree shows none of its chunks.
  if (!falling_) Object().SetActive(false);
}

void TreePart::OnDisable() {
  isAddForced = false;
  falling_ = false;
}

void TreePart::Fall() {
  // Set before the activation, which may bring on the first Awake; that would hide a chunk whose
  // flag is still unset.
  falling_ = true;
  Object().SetActive(true);
}

void TreePart::DelayDoScale(float seconds) {
  if (Object().ActiveInHierarchy()) StartCoroutine(ScaleAway(seconds));
}

engine::Routine TreePart::ScaleAway(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  // The callback holds a checked reference rather than this component, since the chunk may be gone
  // before the 0.55 s tween ends.
  const engine::Ref<engine::GameObject> self(&Object());
  engine::Tweens::Scale(Self(), 0.0f, kShrinkTime).OnComplete([self] {
    if (engine::GameObject* go = self.Get()) go->SetActive(false);
  });
}

void TreePart::ResetPos() {
  engine::Transform& t = Self();
  t.SetLocalPosition(origin_loc_pos);
  t.SetLocalRotation(origin_loc_rot);
  // Undoes the shrink to zero; without it the chunk would have no size at its next fall.
  t.SetLocalScale(origin_loc_scale);
  // A chunk that stood still would otherwise fall on with its old speed next time.
  if (selfRigid) {
    selfRigid->SetVelocity({0, 0, 0});
    selfRigid->SetAngularVelocity({0, 0, 0});
  }
}

void TreePart::OnTriggerEnter(engine::Collider& other) {
  // One push per felling: later skill triggers are ignored until OnDisable clears the flag.
  if (isAddForced || !treeManager || !selfRigid) return;
  if (!GlobalVariables::IsLayerInLayerMask(other.GetGameObject().GetLayer(), treeManager->SkillLayer)) return;
  isAddForced = true;
  selfRigid->AddForce(other.GetTransform().Forward() * kPushForce);
}

void TreePart::OnCollisionEnter(const engine::Collision&) {
  if (treeManager) TreeManager::PlayRandom(treeManager->wood_clips, Self().GetPosition());
}

void TreePart::Describe(engine::TypeBuilder<TreePart>& type) {
  type.Field("treeManager", &TreePart::treeManager)
      .Field("selfTransform", &TreePart::selfTransform)
      .Field("selfGameobject", &TreePart::selfGameobject)
      .Field("selfRigid", &TreePart::selfRigid);
}

}  // namespace game
