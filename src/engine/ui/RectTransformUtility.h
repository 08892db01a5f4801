#pragma once
// Screen <-> rect conversions. Screen points are pixels, origin bottom-left.
// A rect under a screen-space canvas is hit along the screen's depth axis
// and the camera argument is not used; under a world-space canvas (or no
// canvas) the point goes through `camera` (null: along the depth axis).
//
// WorldToScreenPoint projects a true world point; for a rect under a
// screen-space canvas its world x/y already are screen pixels, so pass null
// (Canvas::GetEventCamera gives exactly that).

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class ICameraProjector;
class RectTransform;

class RectTransformUtility {
 public:
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                 const ICameraProjector* camera, Vector3& worldPoint);
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screen,
                                                 const ICameraProjector* camera, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screen,
                                           const ICameraProjector* camera);
  static Vector2 WorldToScreenPoint(const ICameraProjector* camera, const Vector3& world);
  // Screen position of the rect's pivot, through the right camera for its canvas.
  static Vector2 PivotToScreenPoint(const RectTransform& rect);
};

}  // namespace engine
