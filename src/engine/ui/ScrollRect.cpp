/*
 * Scrolls a content rect by changing its anchored position, measuring both content and viewport in
 * the viewport's local space. A drag records its start, then places the content from that start on
 * each drag event; LateUpdate turns the movement it sees into a velocity and, once the drag ends,
 * uses that velocity to keep the content gliding. Drags and glides both go through MoveContent,
 * which applies the axis flags and the clamp. The normalized position setters write the anchored
 * position directly instead.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

namespace engine {

// Can still be null when no viewport is set and this object has no RectTransform, so callers check
// it.
RectTransform* ScrollRect::GetViewport() const {
  RectTransform* v = viewport_.Get();
  return v ? v : GetGameObject().GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
  const RectTransform* view = GetViewport();
  return view ? view->GetRect() : Rect();
}

// Takes the axis-aligned box around the content's corners, so scaled or rotated content is
// measured by the space it covers in the viewport. The infinite starting values let the first
// corner set both limits.
Rect ScrollRect::ContentBounds() const {
  const RectTransform* view = GetViewport();
  const RectTransform* content = content_.Get();
  if (!view || !content) return Rect();
  const auto corners = content->GetWorldCorners();
  Vector2 min(Mathf::Infinity, Mathf::Infinity);
  Vector2 max(Mathf::NegativeInfinity, Mathf::NegativeInfinity);
  for (const Vector3& c : corners) {
    const Vector3 l = view->GetTransform().InverseTransformPoint(c);
    min = Vector2::Min(min, Vector2(l.x, l.y));
    max = Vector2::Max(max, Vector2(l.x, l.y));
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// The delta is a move not yet made: the bounds are shifted by it first, so the correction is known
// before the content moves. With a view of 0..100 and content at 0..300, a delta of 20 puts the
// low edge at 20 and the result is -20. Content of height 60 at 10..70 gets +30 to reach the top.
Vector2 ScrollRect::ClampOffset(const Vector2& delta) const {
  const Rect view = ViewBounds();
  Rect content = ContentBounds();
  content.x += delta.x;
  content.y += delta.y;
  Vector2 offset;
  for (int axis = 0; axis < 2; ++axis) {
    const float cMin = content.min()[axis];
    const float cMax = content.max()[axis];
    const float vMin = view.min()[axis];
    const float vMax = view.max()[axis];
    if (cMax - cMin <= vMax - vMin) {
      // Smaller content sticks to the top (y) or left (x) edge.
      offset[axis] = axis == 1 ? vMax - cMax : vMin - cMin;
    } else if (cMin > vMin) {
      offset[axis] = vMin - cMin;
    } else if (cMax < vMax) {
      offset[axis] = vMax - cMax;
    }
  }
  return offset;
}

void ScrollRect::MoveContent(const Vector2& anchoredPosition) {
  RectTransform* content = content_.Get();
  if (!content) return;
  Vector2 target = content->GetAnchoredPosition();
  if (horizontal) target.x = anchoredPosition.x;
  if (vertical) target.y = anchoredPosition.y;
  if (movementType != MovementType::Unrestricted) {
    target += ClampOffset(target - content->GetAnchoredPosition());
    // The clamp can push an axis that is switched off, for example to align small content, so that
    // axis is put back.
    if (!horizontal) target.x = content->GetAnchoredPosition().x;
    if (!vertical) target.y = content->GetAnchoredPosition().y;
  }
  if (target != content->GetAnchoredPosition()) content->SetAnchoredPosition(target);
}

bool ScrollRect::PointerLocal(const PointerEventData& data, Vector2& local) const {
  const RectTransform* view = GetViewport();
  if (!view) return false;
  const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, data.position,
                                                                  canvas ? canvas->GetEventCamera() : nullptr, local);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* content = content_.Get();
  // PointerLocal comes last because it writes the drag's start point; a failed conversion starts
  // no drag.
  if (!content || !IsActiveAndEnabled() || !PointerLocal(data, dragStartPointer_)) return;
  dragStartContent_ = content->GetAnchoredPosition();
  // Grabbing the content stops a glide still running from an earlier drag.
  velocity_ = Vector2::zero;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  Vector2 local;
  if (!dragging_ || !PointerLocal(data, local)) return;
  // Measured from the start of the drag rather than added up per event, so errors don't build up.
  // A start of 40 with the pointer going from 10 to 35 asks for 65.
  MoveContent(dragStartContent_ + (local - dragStartPointer_));
}

// The velocity is left alone here, as the glide in LateUpdate starts from it.
void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.Get();
  if (!content) return;
  const float dt = Time::UnscaledDeltaTime();
  const Vector2 position = content->GetAnchoredPosition();
  if (dragging_) {
    if (inertia && dt > 0.0f) {
      const Vector2 frameVelocity = (position - prevContentPosition_) / dt;
      // Blends in part of this frame's speed to smooth out jitter: at dt = 0.016 the new speed
      // counts for 16%. A pointer held still brings the velocity down the same way.
      velocity_ = Vector2::Lerp(velocity_, frameVelocity, dt * 10.0f);
    }
  } else if (velocity_ != Vector2::zero && dt > 0.0f) {
    if (!inertia) {
      velocity_ = Vector2::zero;
    } else {
      // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, about 13.5%
      // of the speed is left after one second. Below 1 unit per second it is cut to zero, since
      // the decay alone would creep on.
      velocity_ *= std::pow(decelerationRate, dt);
      if (velocity_.Magnitude() < 1.0f) velocity_ = Vector2::zero;
      if (!horizontal) velocity_.x = 0.0f;
      if (!vertical) velocity_.y = 0.0f;
      MoveContent(position + velocity_ * dt);
      // Stopped by a clamp: no speed left on that axis.
      const Vector2 moved = content->GetAnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        if (moved[axis] == position[axis]) velocity_[axis] = 0.0f;
      }
    }
  }
  // Stored while idle too, so the first frame of a drag measures one frame of movement and not the
  // whole distance since the last drag.
  prevContentPosition_ = content->GetAnchoredPosition();
}

// Share of the hidden length that lies before the view's low edge. A view of 0..100 over content
// at -50..250 has room 200 and gives 50 / 200 = 0.25. An axis with nothing to scroll reports 0.
Vector2 ScrollRect::GetNormalizedPosition() const {
  const Rect view = ViewBounds();
  const Rect content = ContentBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float room = content.size()[axis] - view.size()[axis];
    out[axis] = room > 0.0f ? (view.min()[axis] - content.min()[axis]) / room : 0.0f;
  }
  return out;
}

// Inverse of GetNormalizedPosition: with room 200 and a view starting at 0, p = 0.25 wants the
// content's low edge at -50, so content at -100 moves by +50. Values of p outside 0..1 are not
// limited here, and an axis with no room stays put.
void ScrollRect::SetNormalizedPosition(const Vector2& p) {
  RectTransform* content = content_.Get();
  if (!content) return;
  const Rect view = ViewBounds();
  const Rect bounds = ContentBounds();
  Vector2 anchored = content->GetAnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size()[axis] - view.size()[axis];
    if (room <= 0.0f) continue;
    const float wantedMin = view.min()[axis] - p[axis] * room;
    anchored[axis] += wantedMin - bounds.min()[axis];
  }
  content->SetAnchoredPosition(anchored);
}

// The other axis gets its current value back, so it stays where it is.
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({GetNormalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, GetNormalizedPosition().y}); }

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field("content", &ScrollRect::content_)
      .Field("viewport", &ScrollRect::viewport_)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Range(0.0, 1.0)
      .Operation("StopMovement", &ScrollRect::StopMovement)
      .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
      .Operation("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

}  // namespace engine
