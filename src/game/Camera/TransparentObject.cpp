/*
 * Picks, as the prop wakes, the renderer whose materials the occluder fading swaps, and the key
 * its fade record is filed under.
 */
#include "Camera/TransparentObject.h"

#include "Environment/TreeObject.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TransparentObject::Awake() {
  selfTransform = &GetTransform();
  selfGameobject = &GetGameObject();
  unique_key = GlobalVariables::unique_transparent_key++;
  treeObject = GetGameObject().GetComponent<TreeObject>();
  // A tree without an origin mesh falls back to this object's renderer; if that is null too,
  // EnterTransparent skips the prop.
  engine::GameObject* meshObject = treeObject ? treeObject->originMesh.Get() : nullptr;
  selfRenderer =
      meshObject ? meshObject->GetComponent<engine::Renderer>() : GetGameObject().GetComponent<engine::Renderer>();
}

void TransparentObject::Describe(engine::TypeBuilder<TransparentObject>& /*type*/) {}

}  // namespace game
