#pragma once
// The sizes a layout reads from one child: a LayoutElement's values win;
// otherwise a layout group's own preferred size, else the largest preferred
// size of the graphics on the object (text metric, sprite size), else 0.

#include "engine/ui/UiTypes.h"

#include <vector>

namespace engine {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, RectAxis axis);
  static float GetPreferredSize(const RectTransform& rect, RectAxis axis);
  static float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
  // Active children with a RectTransform that take part in layout, in child order.
  static std::vector<RectTransform*> LayoutChildren(const RectTransform& parent);
};

}  // namespace engine
