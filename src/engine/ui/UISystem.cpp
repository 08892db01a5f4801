/*
 * Fits the root canvases to the screen once per frame, then lays out what lies under them.
 * OnAfterLateUpdate calls RefreshCanvases first, so layout works on canvases that already fit, and
 * hands each root to RebuildLayout, which gathers nodes with Collect and runs Layout over them.
 * Canvases are held as Ref handles, and dead ones are dropped at each refresh.
 */
#include "engine/ui/UISystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {
namespace {

struct LayoutNode {
  RectTransform* rect;
  int depth;
};

// Walks depth first. An inactive object ends the walk for its whole subtree, while an active one
// without a RectTransform is only left out itself and its children are still visited. An object is
// listed once however many groups and fitters it has.
void Collect(GameObject& object, int depth, std::vector<LayoutNode>& out) {
  if (!object.ActiveInHierarchy()) return;
  RectTransform* rect = object.GetComponent<RectTransform>();
  if (rect) {
    bool any = false;
    for (LayoutGroup* g : object.GetComponents<LayoutGroup>()) any = any || g->IsEnabled();
    for (ContentSizeFitter* f : object.GetComponents<ContentSizeFitter>()) any = any || f->IsEnabled();
    if (any) out.push_back({rect, depth});
  }
  for (Transform* child : object.GetTransform().Children()) Collect(child->GetGameObject(), depth + 1, out);
}

void Layout(std::vector<LayoutNode>& nodes) {
  if (nodes.empty()) return;
  // Sizes from the leaves up: a parent measures children that have settled.
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const LayoutNode& a, const LayoutNode& b) { return a.depth > b.depth; });
  // For depths 0, 1 and 2 this pass runs 2, 1, 0 and the later one runs 0, 1, 2. An object's
  // fitters go before its groups, so Arrange works with what Apply left.
  for (const LayoutNode& n : nodes) {
    for (ContentSizeFitter* f : n.rect->GetGameObject().GetComponents<ContentSizeFitter>()) {
      if (f->IsEnabled()) f->Apply();
    }
    for (LayoutGroup* g : n.rect->GetGameObject().GetComponents<LayoutGroup>()) {
      if (g->IsEnabled()) g->Arrange();
    }
  }
  // Placement from the root down: a child sized by its parent arranges its own children again.
  std::stable_sort(nodes.begin(), nodes.end(),
                   [](const LayoutNode& a, const LayoutNode& b) { return a.depth < b.depth; });
  for (const LayoutNode& n : nodes) {
    for (LayoutGroup* g : n.rect->GetGameObject().GetComponents<LayoutGroup>()) {
      if (g->IsEnabled()) g->Arrange();
    }
  }
}

}  // namespace

UISystem::UISystem(World& world) : world_(world) { world.GetOrAddSystem<EventSystem>(); }

UISystem* UISystem::Current() {
  World* world = World::CurrentOrNull();
  return world ? &world->GetOrAddSystem<UISystem>() : nullptr;
}

void UISystem::SetScreenSize(const Vector2& size) {
  // Each side is held to at least 1, so 0 x 1920 becomes 1 x 1920. A NaN also becomes 1, since the
  // comparison fails.
  screenSize_ = Vector2(size.x > 1.0f ? size.x : 1.0f, size.y > 1.0f ? size.y : 1.0f);
}

void UISystem::RegisterCanvas(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), ref) == canvases_.end()) canvases_.push_back(ref);
}

void UISystem::UnregisterCanvas(Canvas& canvas) {
  const Ref<Canvas> ref(&canvas);
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), ref), canvases_.end());
}

std::vector<Canvas*> UISystem::RootCanvases() const {
  std::vector<Canvas*> out;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
  }
  return out;
}

void UISystem::RefreshCanvases() {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& c) { return !c; }),
                  canvases_.end());
  for (Canvas* canvas : RootCanvases()) {
    // The scaler goes first, so FitToScreen runs with the scale already applied.
    if (CanvasScaler* scaler = canvas->GetGameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled()) {
      scaler->Apply(screenSize_);
    }
    canvas->FitToScreen(screenSize_.x, screenSize_.y);
  }
}

void UISystem::RebuildLayout(RectTransform& root) {
  std::vector<LayoutNode> nodes;
  Collect(root.GetGameObject(), 0, nodes);
  Layout(nodes);
}

void UISystem::OnAfterLateUpdate() {
  RefreshCanvases();
  if (layoutControllers_ <= 0) return;
  for (Canvas* canvas : RootCanvases()) {
    if (RectTransform* rect = canvas->GetGameObject().GetComponent<RectTransform>()) RebuildLayout(*rect);
  }
}

}  // namespace engine
