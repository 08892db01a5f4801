/*
 * Keeps a list of the colliders inside a trigger volume, adding on entry, removing on exit and
 * clearing out dead references at each entry.
 */
#include "Human/Enemy/RaycastTriggerBox.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace game {

void RaycastTriggerBox::Describe(engine::TypeBuilder<RaycastTriggerBox>& /*type*/) {}

void RaycastTriggerBox::OnTriggerEnter(engine::Collider& other) {
  // Colliders destroyed while inside never report leaving: drop them here.
  std::erase_if(colliders, [](const engine::Ref<engine::Collider>& c) { return !c; });
  colliders.emplace_back(&other);
}

void RaycastTriggerBox::OnTriggerExit(engine::Collider& other) {
  auto it = std::find_if(colliders.begin(), colliders.end(),
                         [&](const engine::Ref<engine::Collider>& c) { return c.Get() == &other; });
  // An exit without a matching entry changes nothing; otherwise one entry goes, and any duplicate
  // stays.
  if (it != colliders.end()) colliders.erase(it);
}

}  // namespace game
