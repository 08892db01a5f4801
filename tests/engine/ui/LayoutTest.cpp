/*
 * Checks where UI rectangles end up, from plain anchors and offsets to canvas scaling and the
 * layout groups. Most tests build rectangles under the fixture's canvas, let a frame or a forced
 * rebuild arrange them, and compare world corners with positions worked out by hand. Those
 * positions are screen pixels with the origin at the bottom left and y pointing up, on a screen of
 * 1000 by 2000.
 */
#include "UiFixture.h"

#include "engine/core/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cmath>

using namespace engine;
using uitest::UiFixture;

namespace {

class LayoutTest : public UiFixture {};

// Corner 0 is the bottom left, 1 the top left and 2 the top right. Failures name the object and
// the corner, since several rectangles are checked per test.
void ExpectCorner(const RectTransform& r, int corner, Vector2 expected) {
  const Vector3 c = r.GetWorldCorners()[static_cast<size_t>(corner)];
  EXPECT_NEAR(c.x, expected.x, 1e-3f) << r.GetGameObject().GetName() << " corner " << corner;
  EXPECT_NEAR(c.y, expected.y, 1e-3f) << r.GetGameObject().GetName() << " corner " << corner;
}

TEST_F(LayoutTest, CanvasFillsTheScreenInPixels) {
  EXPECT_EQ(canvasRect->GetRect().size(), Vector2(1000, 2000));
  ExpectCorner(*canvasRect, 0, {0, 0});
  ExpectCorner(*canvasRect, 2, {1000, 2000});
}

TEST_F(LayoutTest, AnchorsPivotAndStretch) {
  // Point anchor at the top-right, pivot at its own top-right corner.
  RectTransform* badge = Rect("badge", nullptr, {-10, -20}, {100, 50}, {1, 1});
  // The anchored position places the pivot, so the pivot lands at (1000 - 10, 2000 - 20). The
  // opposite corner lies one size further down and left, at (890, 1930).
  badge->SetPivot({1, 1});
  ExpectCorner(*badge, 2, {990, 1980});
  ExpectCorner(*badge, 0, {890, 1930});

  // Stretch across the bottom half with 10 px insets.
  RectTransform* strip = RectTransform::Create("strip", canvasRect);
  // The anchors span 1000 by 1000. Insets of 10 on each side leave 980, and the size delta is the
  // difference from the anchor span, -20.
  strip->SetAnchors({0, 0}, {1, 0.5f});
  strip->SetOffsetMin({10, 10});
  strip->SetOffsetMax({-10, -10});
  EXPECT_EQ(strip->GetRect().size(), Vector2(980, 980));
  ExpectCorner(*strip, 0, {10, 10});
  ExpectCorner(*strip, 2, {990, 990});
  EXPECT_EQ(strip->GetOffsetMin(), Vector2(10, 10));
  EXPECT_EQ(strip->GetSizeDelta(), Vector2(-20, -20));

  // A child of the stretched rect follows when the parent is resized.
  RectTransform* dot = Rect("dot", strip, {0, 0}, {10, 10}, {1, 1});
  ExpectCorner(*dot, 2, {995, 995});
  // The strip's right edge moves from 990 to 890. The dot is centred on that corner and is 10
  // wide, so its own right edge moves from 995 to 895.
  strip->SetOffsetMax({-110, -10});
  ExpectCorner(*dot, 2, {895, 995});
}

TEST_F(LayoutTest, TransformWritesReadBackAsAnchoredPosition) {
  RectTransform* r = Rect("r", nullptr, {0, 0}, {100, 100}, {0, 0});
  EXPECT_EQ(r->GetTransform().GetLocalPosition().x, -500.0f);  // relative to the centred canvas pivot
  Vector3 p = r->GetTransform().GetLocalPosition();
  p.x += 30.0f;
  // Writing the transform must update the anchored position as well. Moving 30 from the anchor
  // reads back as (30, 0).
  r->GetTransform().SetLocalPosition(p);
  EXPECT_EQ(r->GetAnchoredPosition(), Vector2(30, 0));
}

TEST_F(LayoutTest, ScreenAndRectConversions) {
  RectTransform* r = Rect("r", nullptr, {100, 0}, {200, 100});
  Vector2 local;
  // The rectangle is centred at (600, 1000), and local points are measured from its pivot, so the
  // result is (50, 30). It spans x 500 to 700, which puts 699 inside and 701 outside.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*r, {650, 1030}, nullptr, local));
  EXPECT_NEAR(local.x, 50.0f, 1e-3f);
  EXPECT_NEAR(local.y, 30.0f, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*r, {699, 1049}, nullptr));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*r, {701, 1000}, nullptr));
  EXPECT_EQ(RectTransformUtility::PivotToScreenPoint(*r), Vector2(600, 1000));
}

// The match value weighs the width against the height when the scale factor is chosen: 0 uses the
// width alone and 1 the height alone.
struct ScalerCase {
  Vector2 screen;
  float match;
  float expected;
};

class ScalerMatch : public LayoutTest, public ::testing::WithParamInterface<ScalerCase> {};

TEST_P(ScalerMatch, FactorAndCanvasSize) {
  auto* scaler = canvasRect->GetGameObject().AddComponent<CanvasScaler>();
  scaler->SetScaleMode(ScaleMode::ScaleWithScreenSize);
  scaler->SetReferenceResolution({1080, 1920});
  scaler->SetMatchWidthOrHeight(GetParam().match);
  UISystem::Current()->SetScreenSize(GetParam().screen);
  Frame();
  EXPECT_NEAR(canvas->GetScaleFactor(), GetParam().expected, 1e-5f);
  // The canvas shrinks or grows against the factor so that their product is still the screen: 1080
  // units at factor 2 fill 2160 px.
  EXPECT_NEAR(canvasRect->GetRect().width * canvas->GetScaleFactor(), GetParam().screen.x, 1e-2f);
  ExpectCorner(*canvasRect, 2, GetParam().screen);
}

// Against the 1080 by 1920 reference, the first screen has ratios 2 and 1. Halfway between them is
// the geometric mean, the square root of 2, not 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, ScalerMatch,
                         ::testing::Values(ScalerCase{{2160, 1920}, 0.0f, 2.0f}, ScalerCase{{2160, 1920}, 1.0f, 1.0f},
                                           ScalerCase{{2160, 1920}, 0.5f, std::sqrt(2.0f)},
                                           ScalerCase{{540, 960}, 0.0f, 0.5f}));

TEST_F(LayoutTest, HorizontalGroupWithPaddingAndSpacing) {
  RectTransform* row = Rect("row", nullptr, {0, 0}, {600, 100});
  auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group->padding = {10, 10, 5, 5};
  group->spacing = 20.0f;
  group->childForceExpandWidth = false;
  group->childForceExpandHeight = false;
  group->childAlignment = TextAnchor::MiddleLeft;
  std::vector<RectTransform*> items;
  for (int i = 0; i < 3; ++i) items.push_back(Rect(std::string(1, static_cast<char>('a' + i)), row, {0, 0}, {100, 40}));
  items[1]->GetGameObject().SetActive(false);  // inactive children take no place
  // Without the inactive child, the third item follows the first directly: 200 + 10 + 100 + 20 =
  // 330. Its height of 40 is centred in the row, from y 980 to 1020.
  Frame();
  // row spans x 200..800, y 950..1050
  ExpectCorner(*items[0], 0, {210, 980});
  ExpectCorner(*items[2], 0, {330, 980});

  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  // Controlled and expanded widths replace the items' own 100. Each gets (580 - 20) / 2 = 280,
  // which brings the last one to the inner right edge at 790.
  Frame();
  // Inner width 580, minus 20 spacing, shared by two children.
  EXPECT_NEAR(items[0]->GetRect().width, 280.0f, 1e-3f);
  ExpectCorner(*items[2], 2, {790, 1020});
}

TEST_F(LayoutTest, VerticalGroupAlignsTheRunAndLayoutElementsSetPreferredSizes) {
  RectTransform* column = Rect("column", nullptr, {0, 0}, {200, 500});
  auto* group = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->spacing = 10.0f;
  group->childControlHeight = true;
  group->childForceExpandHeight = false;
  group->childControlWidth = true;
  group->childForceExpandWidth = true;
  group->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* a = Rect("a", column, {0, 0}, {10, 10});
  RectTransform* b = Rect("b", column, {0, 0}, {10, 10});
  a->GetGameObject().AddComponent<LayoutElement>()->preferredHeight = 100.0f;
  b->GetGameObject().AddComponent<LayoutElement>()->preferredHeight = 50.0f;
  // Arranges the column at once, so the results can be read without a frame. The preferred heights
  // replace the 10 set on the children, and the width is stretched to the column's 200.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
  // Run of 160 centred in 500: top at 170 from the top edge (y 1250).
  ExpectCorner(*a, 1, {400, 1080});
  ExpectCorner(*b, 0, {400, 920});
  EXPECT_EQ(b->GetRect().size(), Vector2(200, 50));
}

TEST_F(LayoutTest, GridConstraintAndFittedContentHeight) {
  RectTransform* content = Rect("content", nullptr, {0, 0}, {400, 10}, {0.5f, 1});
  // With the pivot on the top edge, the fitted height grows downwards and the top stays at y 2000.
  content->SetPivot({0.5f, 1});
  auto* grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 80};
  grid->spacing = {10, 20};
  grid->padding = {5, 5, 10, 30};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  auto* fitter = content->GetGameObject().AddComponent<ContentSizeFitter>();
  // The starting height of 10 gives way to the height the grid asks for.
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 7; ++i)
    cells.push_back(Rect(std::string(1, static_cast<char>('a' + i)), content, {0, 0}, {1, 1}));
  Frame();
  // 3 rows: 10 + 3 x 80 + 2 x 20 + 30.
  EXPECT_FLOAT_EQ(content->GetRect().height, 320.0f);
  // content spans x 300..700 from the top of the screen (y 2000).
  ExpectCorner(*cells[0], 1, {305, 1990});
  // Index 4 is the second column of the second row: x 305 + 100 + 10 = 415 and y 1990 - 80 - 20 =
  // 1890. Index 6 starts the third row, back at x 305.
  ExpectCorner(*cells[4], 1, {415, 1890});
  ExpectCorner(*cells[6], 1, {305, 1790});
  EXPECT_EQ(cells[6]->GetRect().size(), Vector2(100, 80));
}

TEST_F(LayoutTest, FlexibleGridFitsColumnsToWidth) {
  RectTransform* content = Rect("content", nullptr, {0, 0}, {330, 500});
  auto* grid = content->GetGameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  grid->spacing = {10, 10};
  for (int i = 0; i < 5; ++i) Rect("c", content, {0, 0}, {1, 1});
  int columns = 0;
  int rows = 0;
  // Three columns need 3 x 100 + 2 x 10 = 320 and fit into 330, while a fourth would need 430.
  // Five cells then take two rows, 210 high. The counts are asked for directly, with no frame run.
  grid->CellCounts(5, columns, rows);
  EXPECT_EQ(columns, 3);
  EXPECT_EQ(rows, 2);
  EXPECT_FLOAT_EQ(grid->GetPreferredSize(RectAxis::Vertical), 210.0f);
}

TEST_F(LayoutTest, GroupSwitchedOnForOneFrameArrangesOnceAndLeavesChildren) {
  RectTransform* row = Rect("row", nullptr, {0, 0}, {600, 100});
  auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  group->SetEnabled(false);
  RectTransform* a = Rect("a", row, {0, 0}, {100, 100});
  RectTransform* b = Rect("b", row, {0, 0}, {100, 100});
  Frame();
  EXPECT_EQ(b->GetAnchoredPosition(), Vector2(0, 0));  // not laid out while off
  // One frame with the group on is enough to place the children. Their centres are measured from
  // the row's top left corner, 50 and 150 across and 50 down.
  group->SetEnabled(true);
  Frame();
  group->SetEnabled(false);
  EXPECT_EQ(a->GetAnchoredPosition(), Vector2(50, -50));
  EXPECT_EQ(b->GetAnchoredPosition(), Vector2(150, -50));
  // With the group off again, a later frame must not pull the child back to 150.
  b->SetAnchoredPosition({400, -50});
  Frame();
  EXPECT_EQ(b->GetAnchoredPosition(), Vector2(400, -50));
}

}  // namespace
