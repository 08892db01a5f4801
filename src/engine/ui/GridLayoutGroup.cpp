/*
 * Turns a number of children into columns and rows, then places each child in its cell. CellCounts
 * does the counting for both Arrange and GetPreferredSize, so the reported size and the arranged
 * grid follow the same rule. With the flexible constraint that count reads the group's current
 * rect, so the preferred size can change when the rect does.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  // Both counts stay 0 without children and are at least 1 otherwise, which the divisions in
  // Arrange rely on.
  columns = rows = 0;
  if (n <= 0) return;
  const RectTransform* own = OwnRect();
  const Vector2 size = own ? own->GetRect().size() : Vector2::zero;
  // The field is public, so code can set it below the minimum declared in Describe.
  const int count = std::max(1, constraintCount);
  // Rounds up for positive values: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
  auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::min(count, n);
    rows = ceilDiv(n, columns);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::min(count, n);
    columns = ceilDiv(n, rows);
  } else if (startAxis == Axis::Horizontal) {
    const float inner = size.x - padding.Horizontal();
    // A row of k cells has k - 1 gaps, so one spacing is added before dividing. The 0.001 keeps an
    // exact fit from being rounded down: inner 320, cells 100, spacing 10 give 330.001 / 110, so 3
    // columns.
    const int fit = static_cast<int>(std::floor((inner + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    columns = std::clamp(fit, 1, n);
    rows = ceilDiv(n, columns);
  } else {
    const float inner = size.y - padding.Vertical();
    const int fit = static_cast<int>(std::floor((inner + spacing.y + 0.001f) / (cellSize.y + spacing.y)));
    rows = std::clamp(fit, 1, n);
    columns = ceilDiv(n, rows);
  }
}

void GridLayoutGroup::Arrange() {
  RectTransform* own = OwnRect();
  if (!own) return;
  const auto children = LayoutUtility::LayoutChildren(*own);
  const int n = static_cast<int>(children.size());
  int columns = 0;
  int rows = 0;
  CellCounts(n, columns, rows);
  if (n == 0) return;
  const Vector2 size = own->GetRect().size();
  const float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
  const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  // The leftover is not clamped, so a block wider than the inner rect makes it negative and any
  // nonzero fraction moves the start back past the padding.
  const float startX = padding.left + (size.x - padding.Horizontal() - usedW) * AnchorFractionX(childAlignment);
  const float startY = padding.top + (size.y - padding.Vertical() - usedH) * AnchorFractionFromTop(childAlignment);
  const bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // Child 5 goes to column 2, row 1 in a horizontal fill of 3 columns, and to column 1, row 2 in
    // a vertical fill of 3 rows.
    int x = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int y = startAxis == Axis::Horizontal ? i / columns : i % rows;
    // Mirrored across the whole grid, so a part-filled row starts at the right: a lone last child
    // in 3 columns moves from 0 to 2.
    if (flipX) x = columns - 1 - x;
    if (flipY) y = rows - 1 - y;
    Place(*children[static_cast<size_t>(i)], RectAxis::Horizontal, startX + x * (cellSize.x + spacing.x), cellSize.x);
    Place(*children[static_cast<size_t>(i)], RectAxis::Vertical, startY + y * (cellSize.y + spacing.y), cellSize.y);
  }
}

float GridLayoutGroup::GetPreferredSize(RectAxis axis) const {
  const RectTransform* own = OwnRect();
  if (!own) return 0.0f;
  const int n = static_cast<int>(LayoutUtility::LayoutChildren(*own).size());
  int columns = 0;
  int rows = 0;
  CellCounts(n, columns, rows);
  if (axis == RectAxis::Horizontal) {
    // Without the test, zero columns would subtract one spacing from the padding.
    return padding.Horizontal() + (columns > 0 ? columns * cellSize.x + (columns - 1) * spacing.x : 0.0f);
  }
  return padding.Vertical() + (rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f);
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& type) {
  type.Base<LayoutGroup>()
      .Field("cellSize", &GridLayoutGroup::cellSize)
      .AtLeast(0.0)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startCorner", &GridLayoutGroup::startCorner)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount)
      .AtLeast(1);
}

}  // namespace engine
