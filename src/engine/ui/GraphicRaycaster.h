#pragma once
// Finds the graphics of its canvas (on the same object) under a pointer.
// Graphics are tried in draw order (depth-first hierarchy order, parents
// before children, last drawn on top); a graphic takes hits when it is
// active and enabled, a raycast target, not under a CanvasGroup that stops
// blocking raycasts, and inside every Mask / RectMask2D above it. Nested
// canvases belong to the root canvas's raycaster and sort by their own order
// only with override sorting.

#include "engine/core/Component.h"
#include "engine/ui/RaycastResult.h"

#include <vector>

namespace engine {

class Canvas;
class GameObject;
class ICameraProjector;
struct PointerEventData;

class GraphicRaycaster final : public Component {
 public:
  // Appends hits, top-most first.
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const;

 private:
  void Walk(GameObject& object, const Vector2& screen, const ICameraProjector* camera, int sortingOrder, bool blocks,
            std::vector<const Component*>& clips, int& depth, std::vector<RaycastResult>& out) const;
};

}  // namespace engine
