#pragma once
// Lays out a subtree now, instead of waiting for the UI pass.

namespace engine {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine
