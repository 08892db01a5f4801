/*
 * Finds a graphic's rect and canvas through the components of its object, and tests pointer hits
 * against that rect.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Graphic::GetRectTransform() const { return GetGameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::GetCanvas() const {
  // Starts at this object itself and passes over disabled canvases, so the search continues to the
  // next enabled one above.
  for (const Transform* t = &GetTransform(); t; t = t->GetParent()) {
    if (Canvas* c = t->GetGameObject().GetComponent<Canvas>(); c && c->IsEnabled()) return c;
  }
  return nullptr;
}

bool Graphic::RaycastHit(const Vector2& screen, const ICameraProjector* camera) const {
  const RectTransform* rect = GetRectTransform();
  // Without a RectTransform there is no area to hit.
  return rect && RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, camera);
}

void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Field("color", &Graphic::color_)
      .Field("raycastTarget", &Graphic::raycastTarget_)
      .Operation("SetAlpha", &Graphic::SetAlpha);
}

}  // namespace engine
