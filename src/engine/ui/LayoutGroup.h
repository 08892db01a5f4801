#pragma once
// Base of the layout groups: arranges the active children of its object
// when the UI system lays out (only while the group is enabled). Children
// are anchored to the top-left corner of the group's rect and placed from
// there; padding insets that rect.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  static void Describe(TypeBuilder<LayoutGroup>& type);
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Positions (and, where the group controls them, sizes) the children now.
  virtual void Arrange() = 0;
  // The size the group wants along an axis for its current children.
  virtual float GetPreferredSize(RectAxis axis) const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* OwnRect() const;
  // Places `child` `inset` from the group's left (x) or top (y) edge with the given size.
  static void Place(RectTransform& child, RectAxis axis, float inset, float size);
};

}  // namespace engine
