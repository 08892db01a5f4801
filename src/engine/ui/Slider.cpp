/*
 * Keeps a number within a range and ties it to a pointer position and a fill rect. Pointer presses
 * and drags become a 0..1 fraction along the rect, then a value, which Store clamps, saves, shows
 * and announces. SetValue, SetRange and SetWholeNumbers end in Store too, while Awake settles the
 * value without an event.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <cmath>
#include <limits>

namespace engine {

void Slider::SetRange(float min, float max) {
  // A reversed range collapses onto min: 5 and 2 give 5..5.
  minValue_ = min;
  maxValue_ = max < min ? min : max;
  Store(value_, true);
}

void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Store(value_, true);
}

// Rounds after clamping, with halves going away from zero: in 0..10, 2.5 becomes 3.
float Slider::Clamp(float v) const {
  v = Mathf::Clamp(v, minValue_, maxValue_);
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Store(float v, bool notify) {
  const float clamped = Clamp(v);
  // Compared after clamping, so pushing past an end already reached fires no event, and a listener
  // that sets the same value again does not loop.
  if (clamped == value_) return;
  value_ = clamped;
  UpdateVisuals();
  // Fires last, so a listener reads the new value and sees the fill already updated.
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::Awake() {
  // The field table settled designer values against the range already; a
  // slider filled in by code is settled here, and whole numbers rounded.
  if (maxValue_ < minValue_) maxValue_ = minValue_;
  // Bypasses Store, which would return early for an unchanged value and leave the fill undrawn.
  value_ = Clamp(value_);
  UpdateVisuals();
}

void Slider::SetValue(float v) { Store(v, true); }
void Slider::SetValueWithoutNotify(float v) { Store(v, false); }

// An empty range gives 0 instead of dividing by zero.
float Slider::GetNormalizedValue() const {
  return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

// Whole numbers still apply: in 0..4, a t of 0.6 gives 2.4, stored as 2.
void Slider::SetNormalizedValue(float t) { SetValue(Mathf::LerpUnclamped(minValue_, maxValue_, Mathf::Clamp01(t))); }

void Slider::SetFillRect(RectTransform* rect) {
  fillRect_ = Ref<RectTransform>(rect);
  UpdateVisuals();
}

// Moves only the anchor on the side that grows; the other side stays pinned. At 0.25, RightToLeft
// spans x from 0.75 to 1.
void Slider::UpdateVisuals() {
  RectTransform* fill = fillRect_.Get();
  if (!fill) return;
  const float t = GetNormalizedValue();
  Vector2 min = Vector2::zero;
  Vector2 max = Vector2::one;
  switch (direction_) {
    case Direction::LeftToRight:
      max.x = t;
      break;
    case Direction::RightToLeft:
      min.x = 1.0f - t;
      break;
    case Direction::BottomToTop:
      max.y = t;
      break;
    case Direction::TopToBottom:
      min.y = 1.0f - t;
      break;
  }
  fill->SetAnchors(min, max);
}

void Slider::FollowPointer(const PointerEventData& data) {
  const RectTransform* rect = GetGameObject().GetComponent<RectTransform>();
  if (!rect || !IsInteractable()) return;
  const Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, data.position,
                                                                canvas ? canvas->GetEventCamera() : nullptr, local)) {
    return;
  }
  const Rect r = rect->GetRect();
  const bool horizontal = direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft;
  const float extent = horizontal ? r.width : r.height;
  if (extent <= 0.0f) return;
  // With xMin -100 and width 200, a local x of 50 gives 0.75, or 0.25 once flipped for
  // RightToLeft. Positions beyond the ends are clamped by SetNormalizedValue.
  float t = horizontal ? (local.x - r.xMin()) / extent : (local.y - r.yMin()) / extent;
  if (direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) { FollowPointer(data); }
void Slider::OnDrag(PointerEventData& data) { FollowPointer(data); }

void Slider::Describe(TypeBuilder<Slider>& type) {
  type.Base<Selectable>()
      .Field("minValue", &Slider::minValue_)
      // Checked against each other once all are read, whatever the file's key order.
      .Field("maxValue", &Slider::maxValue_)
      .RangeFrom([](const Slider& s) {
        // The maximum has no upper limit of its own; the value below is bounded on both sides.
        return FieldRange{s.minValue_, std::numeric_limits<double>::infinity()};
      })
      .Field("value", &Slider::value_)
      .RangeFrom([](const Slider& s) {
        return FieldRange{s.minValue_, s.maxValue_};
      })
      .Field("wholeNumbers", &Slider::wholeNumbers_)
      .Field("direction", &Slider::direction_)
      .Field("fillRect", &Slider::fillRect_)
      .Field("onValueChanged", &Slider::onValueChanged_)
      .Operation("SetValue", &Slider::SetValue)
      .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
}

}  // namespace engine
