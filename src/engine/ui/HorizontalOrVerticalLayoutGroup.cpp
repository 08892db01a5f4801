/*
 * Lays children out one after another along a main axis and sizes each on its own across it;
 * vertical_ decides which axis is which. ArrangeMain measures all children first, then shrinks or
 * grows them to the inner length and places them in sequence. ArrangeCross needs no totals and
 * handles one child at a time. GetPreferredSize adds up or compares the same child measurements
 * without moving anything.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

float PaddingStart(const RectOffset& p, RectAxis axis) { return axis == RectAxis::Horizontal ? p.left : p.top; }
float PaddingTotal(const RectOffset& p, RectAxis axis) {
  return axis == RectAxis::Horizontal ? p.Horizontal() : p.Vertical();
}
float Alignment(TextAnchor a, RectAxis axis) {
  return axis == RectAxis::Horizontal ? AnchorFractionX(a) : AnchorFractionFromTop(a);
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::Arrange() {
  // Covers both passes below, which use OwnRect() without checking it again.
  if (!OwnRect()) return;
  const RectAxis main = vertical_ ? RectAxis::Vertical : RectAxis::Horizontal;
  const RectAxis cross = vertical_ ? RectAxis::Horizontal : RectAxis::Vertical;
  // Width first: a text's preferred height depends on its width.
  if (main == RectAxis::Horizontal) {
    ArrangeMain(main);
    ArrangeCross(cross);
  } else {
    ArrangeCross(cross);
    ArrangeMain(main);
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeMain(RectAxis axis) {
  RectTransform* own = OwnRect();
  const auto children = LayoutUtility::LayoutChildren(*own);
  if (children.empty()) return;
  const int a = static_cast<int>(axis);
  const float n = static_cast<float>(children.size());
  const float inner = own->GetRect().size()[a] - PaddingTotal(padding, axis);
  const bool control = Controls(axis);
  const bool expand = Expands(axis);

  std::vector<float> sizes;
  // A size is what the child is given, a slot the length it takes up on the axis. They differ only
  // when expanding children whose size is not controlled.
  std::vector<float> slots;
  float sumMin = 0.0f;
  float sumPref = 0.0f;
  float sumFlex = 0.0f;
  std::vector<float> mins, flex;
  for (RectTransform* c : children) {
    const float minSize = LayoutUtility::GetMinSize(*c, axis);
    const float pref = control ? LayoutUtility::GetPreferredSize(*c, axis) : c->GetRect().size()[a];
    float f = LayoutUtility::GetFlexibleSize(*c, axis);
    // Forced expansion gives a child a weight of at least 1; a larger flexible size still earns a
    // larger share.
    if (expand) f = std::max(f, 1.0f);
    mins.push_back(minSize);
    flex.push_back(f);
    sizes.push_back(pref);
    sumMin += minSize;
    sumPref += pref;
    sumFlex += f;
  }
  const float spacingTotal = spacing * (n - 1.0f);
  float surplus = inner - sumPref - spacingTotal;
  if (control) {
    if (surplus < 0.0f && sumPref > sumMin) {
      // Too little room: all children move from preferred towards minimum by the same fraction.
      // Preferred 100 and 200, minimum 50 and 100, inner 240, no spacing: t = (240 - 150) / 150 =
      // 0.6, giving 80 and 160. At t = 0 they stop at their minimums and may overflow. The sumPref
      // > sumMin test keeps the divisor above zero.
      const float t = std::clamp((inner - spacingTotal - sumMin) / (sumPref - sumMin), 0.0f, 1.0f);
      for (size_t i = 0; i < sizes.size(); ++i) sizes[i] = Mathf::Lerp(mins[i], sizes[i], t);
      surplus = 0.0f;
    } else if (surplus > 0.0f && sumFlex > 0.0f) {
      // Shared by weight: a surplus of 90 with weights 1 and 2 adds 30 and 60.
      for (size_t i = 0; i < sizes.size(); ++i) sizes[i] += surplus * flex[i] / sumFlex;
      surplus = 0.0f;
    }
    slots = sizes;
  } else {
    slots = sizes;
    if (expand && surplus > 0.0f) {
      // Only the slots grow here; the children keep their size and are aligned inside the wider
      // slot when placed.
      for (float& s : slots) s += surplus / n;
      surplus = 0.0f;
    }
  }
  const float align = Alignment(childAlignment, axis);
  // A negative surplus counts as 0, so overflowing children still start at the padding and run out
  // at the far end.
  float pos = PaddingStart(padding, axis) + std::max(surplus, 0.0f) * align;
  for (size_t i = 0; i < children.size(); ++i) {
    Place(*children[i], axis, pos + (slots[i] - sizes[i]) * align, sizes[i]);
    pos += slots[i] + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::ArrangeCross(RectAxis axis) {
  RectTransform* own = OwnRect();
  const int a = static_cast<int>(axis);
  const float inner = own->GetRect().size()[a] - PaddingTotal(padding, axis);
  const float align = Alignment(childAlignment, axis);
  for (RectTransform* c : LayoutUtility::LayoutChildren(*own)) {
    float size = c->GetRect().size()[a];
    if (Controls(axis)) {
      const float minSize = LayoutUtility::GetMinSize(*c, axis);
      const bool fill = Expands(axis) || LayoutUtility::GetFlexibleSize(*c, axis) > 0.0f;
      // A child that does not fill is capped at the inner size, but the minimum is applied
      // afterwards and wins, so it can still exceed the inner size.
      size = fill ? inner : std::min(inner, LayoutUtility::GetPreferredSize(*c, axis));
      size = std::max(size, minSize);
    }
    Place(*c, axis, PaddingStart(padding, axis) + (inner - size) * align, size);
  }
}

float HorizontalOrVerticalLayoutGroup::GetPreferredSize(RectAxis axis) const {
  const RectTransform* own = OwnRect();
  if (!own) return 0.0f;
  const auto children = LayoutUtility::LayoutChildren(*own);
  // True when the asked axis is the main one, for rows as well as columns. Sizes add up along it,
  // while across it the largest child counts.
  const bool main = (axis == RectAxis::Vertical) == vertical_;
  const int a = static_cast<int>(axis);
  float total = 0.0f;
  for (RectTransform* c : children) {
    const float s = Controls(axis) ? LayoutUtility::GetPreferredSize(*c, axis) : c->GetRect().size()[a];
    total = main ? total + s : std::max(total, s);
  }
  // The empty check also matters for the unsigned size() - 1, which would wrap to a huge value at
  // 0.
  if (main && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
  return total + PaddingTotal(padding, axis);
}

void HorizontalOrVerticalLayoutGroup::Describe(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type) {
  type.Base<LayoutGroup>()
      .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

}  // namespace engine
