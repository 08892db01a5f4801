/*
 * Plays the fall of one crown: it is shown, hidden after a delay, then put back at the local pose
 * recorded on waking. Fall must come before DelayDoDisactive, which does nothing on an inactive
 * object. ResetPos relies on Awake having run, as it would otherwise apply the default pose.
 */
#include "Environment/TreeLeaves.h"

#include "Environment/TreeManager.h"
#include "Environment/TreeObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"

namespace game {

engine::Transform& TreeLeaves::Self() const { return selfTransform ? *selfTransform : GetTransform(); }
engine::GameObject& TreeLeaves::Object() const { return selfGameobject ? *selfGameobject : GetGameObject(); }

void TreeLeaves::Awake() {
  const engine::Transform& t = Self();
  origin_loc_pos = t.GetLocalPosition();
  origin_loc_rot = t.GetLocalRotation();
  origin_loc_scale = t.GetLocalScale();
  // Fall sets the flag before it activates the object, so if that activation brings on the first
  // Awake, the crown stays visible.
  if (!falling_) Object().SetActive(false);
}

void TreeLeaves::Fall() {
  falling_ = true;
  Object().SetActive(true);
}

void TreeLeaves::DelayDoDisactive(float seconds) {
  if (Object().ActiveInHierarchy()) StartCoroutine(HideAfter(seconds));
}

engine::Routine TreeLeaves::HideAfter(float seconds) {
  co_await engine::WaitForSeconds{seconds};
  Object().SetActive(false);
}

void TreeLeaves::ResetPos() {
  engine::Transform& t = Self();
  t.SetLocalPosition(origin_loc_pos);
  t.SetLocalRotation(origin_loc_rot);
  t.SetLocalScale(origin_loc_scale);
  if (auto* body = Object().GetComponent<engine::Rigidbody>()) {
    // Clears the speed left from this fall, so the next one starts from rest.
    body->SetVelocity({0, 0, 0});
    body->SetAngularVelocity({0, 0, 0});
  }
}

void TreeLeaves::OnCollisionEnter(const engine::Collision&) {
  const TreeObject* tree = main_tree.Get();
  if (tree && tree->treeManager) TreeManager::PlayRandom(tree->treeManager->leaves_clips, Self().GetPosition());
}

void TreeLeaves::Describe(engine::TypeBuilder<TreeLeaves>& type) {
  type.Field("main_tree", &TreeLeaves::main_tree)
      .Field("selfTransform", &TreeLeaves::selfTransform)
      .Field("selfGameobject", &TreeLeaves::selfGameobject);
}

}  // namespace game
