/*
 * Keeps a canvas registered with the UISystem while it is enabled, and answers questions about
 * nesting by walking up the Transform parents. Nothing about the hierarchy is cached, so
 * reparenting or disabling a canvas takes effect on the next call, at the cost of a walk each
 * time. Only enabled canvases count as ancestors. Scale factor and event camera are read from the
 * root, whatever a nested canvas has stored itself.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/ICameraProjector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::OnEnable() { World::Current().GetOrAddSystem<UISystem>().RegisterCanvas(*this); }

// Looks the system up without adding it, so disabling a canvas never creates a UISystem.
void Canvas::OnDisable() {
  if (UISystem* ui = World::Current().GetSystem<UISystem>()) ui->UnregisterCanvas(*this);
}

ICameraProjector* Canvas::GetWorldCamera() const { return dynamic_cast<ICameraProjector*>(worldCamera_.Get()); }

ICameraProjector* Canvas::GetEventCamera() const {
  const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
  return root->renderMode_ == RenderMode::WorldSpace ? root->GetWorldCamera() : nullptr;
}

float Canvas::GetScaleFactor() const {
  const Canvas* root = const_cast<Canvas*>(this)->GetRootCanvas();
  return root->scaleFactor_;
}

bool Canvas::IsRootCanvas() const {
  for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return false;
  }
  return true;
}

// Does not stop at the first canvas found: each enabled one higher up replaces the last, so the
// topmost wins. Without any, the canvas is its own root.
Canvas* Canvas::GetRootCanvas() {
  Canvas* root = this;
  for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) root = c;
  }
  return root;
}

// With a root of order 5 and a nested canvas of order 9, the nested one draws at 5, or at 9 once
// it overrides sorting. The topmost enabled ancestor counts as a root, so the walk finds an answer
// there at the latest.
int Canvas::GetEffectiveSortingOrder() const {
  if (overrideSorting_ || IsRootCanvas()) return sortingOrder_;
  for (Transform* t = GetTransform().GetParent(); t; t = t->GetParent()) {
    Canvas* c = t->GetGameObject().GetComponent<Canvas>();
    if (c && c->IsEnabled() && (c->overrideSorting_ || c->IsRootCanvas())) return c->sortingOrder_;
  }
  return sortingOrder_;
}

// On a 1920 x 1080 screen with scale factor 2 the rect becomes 960 x 540 units, centred at (960,
// 540). The division needs a non-zero factor, which SetScaleFactor and the limit in Describe
// ensure. Values are written only when they differ, so a canvas that already fits is not touched.
void Canvas::FitToScreen(float screenWidth, float screenHeight) {
  if (renderMode_ == RenderMode::WorldSpace || !IsRootCanvas()) return;
  RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect) return;
  Transform& t = GetTransform();
  const float s = scaleFactor_;
  if (t.GetLocalScale() != Vector3(s, s, 1.0f)) t.SetLocalScale(Vector3(s, s, 1.0f));
  if (t.GetLocalRotation() != Quaternion::identity) t.SetLocalRotation(Quaternion::identity);
  const Vector2 size(screenWidth / s, screenHeight / s);
  if (rect->GetAnchorMin() != Vector2::zero || rect->GetAnchorMax() != Vector2::zero) {
    rect->SetAnchors(Vector2::zero, Vector2::zero);
  }
  if (rect->GetPivot() != Vector2(0.5f, 0.5f)) rect->SetPivot(Vector2(0.5f, 0.5f));
  if (rect->GetSizeDelta().x != size.x || rect->GetSizeDelta().y != size.y) rect->SetSizeDelta(size);
  const Vector2 centre(screenWidth * 0.5f, screenHeight * 0.5f);
  if (rect->GetAnchoredPosition().x != centre.x || rect->GetAnchoredPosition().y != centre.y) {
    rect->SetAnchoredPosition(centre);
  }
}

void Canvas::Describe(TypeBuilder<Canvas>& type) {
  type.Field("renderMode", &Canvas::renderMode_)
      .Field("sortingOrder", &Canvas::sortingOrder_)
      .Field("overrideSorting", &Canvas::overrideSorting_)
      .Field("planeDistance", &Canvas::planeDistance_)
      .Field("scaleFactor", &Canvas::scaleFactor_)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("referencePixelsPerUnit", &Canvas::referencePixelsPerUnit_)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("worldCamera", &Canvas::worldCamera_);
}

}  // namespace engine
