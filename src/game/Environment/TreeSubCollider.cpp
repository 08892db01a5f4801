/*
 * Passes a felling hit on this volume to the main tree, whose DestroyTree ignores it while the
 * tree is already down.
 */
#include "Environment/TreeSubCollider.h"

#include "Environment/TreeManager.h"
#include "Environment/TreeObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TreeSubCollider::OnTriggerEnter(engine::Collider& other) {
  if (tree_main && TreeManager::IsFellingHit(other)) tree_main->DestroyTree();
}

void TreeSubCollider::Describe(engine::TypeBuilder<TreeSubCollider>& type) {
  type.Field("tree_main", &TreeSubCollider::tree_main);
}

}  // namespace game
