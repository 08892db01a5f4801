#pragma once
// Helpers over a transform's direct children.

#include "engine/core/Transform.h"

#include <functional>
#include <vector>

namespace game {

struct TransformExtensions {
  static std::vector<engine::Transform*> Children(const engine::Transform& parent);
  // From the last child to the first, so an action that removes a child skips none.
  static void ForEveryChild(const engine::Transform& parent, const std::function<void(engine::Transform&)>& action);
  static void PerformActionOnChildren(const engine::Transform& parent,
                                      const std::function<void(engine::Transform&)>& action) {
    ForEveryChild(parent, action);
  }
  static void DestroyChildren(const engine::Transform& parent);
  static void DestroyChildrenImmediate(const engine::Transform& parent);
  static void EnableChildren(const engine::Transform& parent);
  static void DisableChildren(const engine::Transform& parent);
  // World position zero, local rotation identity, local scale one.
  static void Reset(engine::Transform& transform);
};

}  // namespace game
