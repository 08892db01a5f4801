/*
 * Applies one action to each direct child of a transform; the destroy and enable helpers all go
 * through ForEveryChild and so share its backward order. Grandchildren are not visited.
 */
#include "Vorlag/Common/TransformExtensions.h"

#include "engine/core/GameObject.h"

namespace game {

std::vector<engine::Transform*> TransformExtensions::Children(const engine::Transform& parent) {
  return parent.Children();
}

void TransformExtensions::ForEveryChild(const engine::Transform& parent,
                                        const std::function<void(engine::Transform&)>& action) {
  // The test compares before it decrements, so three children are visited as 2, 1, 0 and an
  // unsigned index is never used below zero; no children means no pass.
  for (size_t i = parent.GetChildCount(); i-- > 0;) {
    if (engine::Transform* child = parent.GetChild(i)) action(*child);
  }
}

void TransformExtensions::DestroyChildren(const engine::Transform& parent) {
  ForEveryChild(parent, [](engine::Transform& child) { engine::Destroy(&child.GetGameObject()); });
}

void TransformExtensions::DestroyChildrenImmediate(const engine::Transform& parent) {
  // Relies on the backward walk, since children may leave the list while it runs.
  ForEveryChild(parent, [](engine::Transform& child) { engine::DestroyImmediate(&child.GetGameObject()); });
}

void TransformExtensions::EnableChildren(const engine::Transform& parent) {
  ForEveryChild(parent, [](engine::Transform& child) { child.GetGameObject().SetActive(true); });
}

void TransformExtensions::DisableChildren(const engine::Transform& parent) {
  ForEveryChild(parent, [](engine::Transform& child) { child.GetGameObject().SetActive(false); });
}

void TransformExtensions::Reset(engine::Transform& transform) {
  // Position is set in world space but rotation and scale are local, so under a moved parent the
  // local position is generally not zero.
  transform.SetPosition(engine::Vector3::zero);
  transform.SetLocalRotation(engine::Quaternion::identity);
  transform.SetLocalScale(engine::Vector3::one);
}

}  // namespace game
