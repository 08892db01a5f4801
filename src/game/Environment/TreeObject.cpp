/*
 * Runs one tree from the hit to its regrowth. DestroyTree, called from this trigger or from a
 * further trigger volume, plays the sound, drops the crown and chunks, hides the standing mesh and
 * starts Regrow. The handle of that routine doubles as the felled flag, so further hits are
 * ignored until it is cleared.
 */
#include "Environment/TreeObject.h"

#include "Environment/TreeLeaves.h"
#include "Environment/TreeManager.h"
#include "Environment/TreePart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"

namespace game {

void TreeObject::Start() {
  // A tree placed from its prefab cannot name the scene's tree manager: it
  // takes the loaded one, for itself and its pieces.
  if (!treeManager) treeManager = engine::FindObjectOfType<TreeManager>();
  for (const auto& ref : tree_parts)
    if (TreePart* part = ref.Get(); part && !part->treeManager) part->treeManager = treeManager;
}

void TreeObject::OnTriggerEnter(engine::Collider& other) {
  if (TreeManager::IsFellingHit(other)) DestroyTree();
}

void TreeObject::DestroyTree() {
  // A felled tree has nothing left to fell until it stands again.
  if (regrowRoutine.IsRunning() || !GetGameObject().ActiveInHierarchy()) return;
  if (treeManager && !tree_parts.empty() && tree_parts.front())
    TreeManager::PlayRandom(treeManager->broken_clips, tree_parts.front()->GetTransform().GetPosition());
  if (TreeLeaves* leaves = leaves_part.Get()) {
    // Fall comes first because the delayed hiding starts only on an active object; the chunks
    // below follow the same order.
    leaves->Fall();
    leaves->DelayDoDisactive(kPiecesFallFor);
  }
  for (const auto& ref : tree_parts) {
    if (TreePart* part = ref.Get()) {
      part->Fall();
      part->DelayDoScale(kPiecesFallFor);
    }
  }
  if (originMesh) originMesh->SetActive(false);
  regrowRoutine = StartCoroutine(Regrow());
}

engine::Routine TreeObject::Regrow() {
  co_await WFS_Regrow;
  // By now the crown (3 s) and the chunks (3 + 0.55 = 3.55 s) are done, inside the 5.5 s delay, so
  // no shrink is still running to undo the restored scale.
  if (TreeLeaves* leaves = leaves_part.Get()) leaves->ResetPos();
  for (const auto& ref : tree_parts)
    if (TreePart* part = ref.Get()) part->ResetPos();
  if (originMesh) originMesh->SetActive(true);
  // An empty handle ends the felled state, so the next hit is accepted.
  regrowRoutine = {};
}

void TreeObject::Describe(engine::TypeBuilder<TreeObject>& type) {
  type.Field("treeManager", &TreeObject::treeManager)
      .Field("originMesh", &TreeObject::originMesh)
      .Field("leaves_part", &TreeObject::leaves_part)
      .Field("tree_parts", &TreeObject::tree_parts);
}

}  // namespace game
