/*
 * Answers what size a child wants and which children take part in a layout. Each size query asks
 * an enabled LayoutElement first and treats a negative value as no answer. Preferred size then
 * falls back to other components, and a nested group may in turn measure its own children.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

const LayoutElement* Element(const RectTransform& rect) {
  const LayoutElement* e = rect.GetGameObject().GetComponent<LayoutElement>();
  // A disabled element counts as none, so neither its sizes nor its ignoreLayout apply.
  return e && e->IsEnabled() ? e : nullptr;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, RectAxis axis) {
  if (const LayoutElement* e = Element(rect)) {
    const float v = axis == RectAxis::Horizontal ? e->minWidth : e->minHeight;
    if (v >= 0.0f) return v;
  }
  return 0.0f;
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, RectAxis axis) {
  if (const LayoutElement* e = Element(rect)) {
    const float v = axis == RectAxis::Horizontal ? e->preferredWidth : e->preferredHeight;
    // The minimum wins over a smaller preference: preferred 40 with minimum 60 gives 60.
    if (v >= 0.0f) return std::max(v, GetMinSize(rect, axis));
  }
  const GameObject& go = rect.GetGameObject();
  for (LayoutGroup* g : go.GetComponents<LayoutGroup>()) {
    // The first enabled group decides alone; graphics on the same object are then not consulted.
    if (g->IsEnabled()) return std::max(g->GetPreferredSize(axis), GetMinSize(rect, axis));
  }
  float best = 0.0f;
  for (Graphic* g : go.GetComponents<Graphic>()) {
    if (!g->IsEnabled()) continue;
    // Several graphics do not add up; the largest one sets the size.
    best = std::max(best, axis == RectAxis::Horizontal ? g->GetPreferredWidth() : g->GetPreferredHeight());
  }
  return std::max(best, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
  if (const LayoutElement* e = Element(rect)) {
    const float v = axis == RectAxis::Horizontal ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0.0f) return v;
  }
  return 0.0f;
}

std::vector<RectTransform*> LayoutUtility::LayoutChildren(const RectTransform& parent) {
  std::vector<RectTransform*> out;
  for (Transform* child : parent.GetTransform().Children()) {
    GameObject& go = child->GetGameObject();
    // Inactive children are left out entirely, so they take no slot and no spacing.
    if (!go.ActiveInHierarchy()) continue;
    RectTransform* rect = go.GetComponent<RectTransform>();
    if (!rect) continue;
    const LayoutElement* e = Element(*rect);
    if (e && e->ignoreLayout) continue;
    out.push_back(rect);
  }
  return out;
}

}  // namespace engine
