#pragma once
// Children in cells of `cellSize`, `spacing` apart, filled row by row
// (start axis horizontal) or column by column from the start corner. The
// column count is fixed by the constraint, or with a fixed row count
// ceil(n / rows), or (flexible) as many as fit the inner width, at least
// one. The block of used cells is placed in the inner rect by the
// alignment. Every child is sized to the cell.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
 public:
  static void Describe(TypeBuilder<GridLayoutGroup>& type);
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100.0f, 100.0f};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  float GetPreferredSize(RectAxis axis) const override;

  // Columns and rows the current children take.
  void CellCounts(int childCount, int& columns, int& rows) const;
};

}  // namespace engine
