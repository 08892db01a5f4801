/*
 * Collects hits in one recursive walk over the hierarchy below the raycaster's object. Sorting
 * order, blocking state and the stack of clip rects are handed down from parent to child, while a
 * single depth counter runs through the whole walk and records draw order. The hits are sorted in
 * a local list and then appended, so results already in the caller's list keep their places.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ICameraProjector.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>

namespace engine {

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& out) const {
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas || !canvas->IsActiveAndEnabled()) return;
  const ICameraProjector* camera = canvas->GetEventCamera();
  std::vector<RaycastResult> hits;
  std::vector<const Component*> clips;
  int depth = 0;
  Walk(GetGameObject(), data.position, camera, canvas->GetEffectiveSortingOrder(),
       CanvasGroup::EffectiveBlocksRaycasts(GetGameObject()), clips, depth, hits);
  // Higher sorting order first, then the later drawn: (order 0, depth 7), (5, 2), (5, 3) come out
  // as (5, 3), (5, 2), (0, 7).
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  out.insert(out.end(), hits.begin(), hits.end());
}

void GraphicRaycaster::Walk(GameObject& object, const Vector2& screen, const ICameraProjector* camera, int sortingOrder,
                            bool blocks, std::vector<const Component*>& clips, int& depth,
                            std::vector<RaycastResult>& out) const {
  if (!object.ActiveInHierarchy()) return;
  // Raycast has already passed in the root canvas's order. The parameter is a copy, so a nested
  // canvas changes it for its own subtree only.
  if (&object != &GetGameObject()) {
    if (Canvas* nested = object.GetComponent<Canvas>(); nested && nested->IsEnabled() && nested->GetOverrideSorting()) {
      sortingOrder = nested->GetSortingOrder();
    }
  }
  for (CanvasGroup* group : object.GetComponents<CanvasGroup>()) {
    if (!group->IsEnabled()) continue;
    // A group that ignores its parents starts again from its own flag and can turn blocking back
    // on below a group that turned it off.
    blocks = group->GetIgnoreParentGroups() ? group->GetBlocksRaycasts() : blocks && group->GetBlocksRaycasts();
  }

  const RectTransform* rect = object.GetComponent<RectTransform>();
  size_t pushed = 0;
  const Mask* mask = object.GetComponent<Mask>();
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  if (rect && ((mask && mask->IsEnabled()) || (rectMask && rectMask->IsEnabled()))) {
    // Pushed before the object's own graphics are tested, so a mask clips them as well as its
    // descendants.
    clips.push_back(rect);
    pushed = 1;
  }

  for (const auto& component : object.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || component->IsDestroyRequested()) continue;
    // Counted before the filters below, so a graphic that takes no hits still uses up its place in
    // the draw order.
    const int myDepth = depth++;
    if (!graphic->IsEnabled() || !graphic->GetRaycastTarget() || !blocks) continue;
    bool clipped = false;
    for (const Component* clip : clips) {
      // The cast holds because only RectTransforms are pushed onto the stack.
      const auto* clipRect = static_cast<const RectTransform*>(clip);
      if (!RectTransformUtility::RectangleContainsScreenPoint(*clipRect, screen, camera)) {
        clipped = true;
        break;
      }
    }
    if (clipped || !graphic->RaycastHit(screen, camera)) continue;
    RaycastResult hit;
    hit.gameObject = Ref<GameObject>(&object);
    hit.isUI = true;
    hit.sortingOrder = sortingOrder;
    hit.depth = myDepth;
    hit.screenPosition = screen;
    if (rect) RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, screen, camera, hit.worldPosition);
    out.push_back(hit);
  }

  for (Transform* child : object.GetTransform().Children()) {
    Walk(child->GetGameObject(), screen, camera, sortingOrder, blocks, clips, depth, out);
  }
  // Balances the push above; a return between the two would leave this clip applied to the
  // siblings that follow.
  if (pushed) clips.pop_back();
}

}  // namespace engine
