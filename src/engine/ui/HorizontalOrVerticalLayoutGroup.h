#pragma once
// Children in a row (horizontal) or a column (vertical), `spacing` apart.
// Along the main axis: a child keeps its own size unless the group controls
// it (then: its preferred size, shrunk toward its minimum when the space is
// short, grown by its flexible share of spare space; force-expand makes
// every child flexible 1). Without control, force-expand widens each child's
// slot and the child sits in its slot by the alignment. Spare space left
// after that aligns the whole run. Across: a controlled child takes the full
// inner size when force-expanded or flexible, else its preferred size (at
// most the inner size); it is placed by the alignment.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);
  float spacing = 0.0f;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void Arrange() override;
  float GetPreferredSize(RectAxis axis) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool Controls(RectAxis axis) const { return axis == RectAxis::Horizontal ? childControlWidth : childControlHeight; }
  bool Expands(RectAxis axis) const {
    return axis == RectAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
  }
  void ArrangeMain(RectAxis axis);
  void ArrangeCross(RectAxis axis);
  bool vertical_;
};

}  // namespace engine
