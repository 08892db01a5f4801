#pragma once
// A value between min and max, set by code or by pressing and dragging
// along its rect. OnValueChanged fires when the stored value changes.
// The optional fill rect's anchors follow the normalised value.

#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/core/Event.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class Slider final : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  static void Describe(TypeBuilder<Slider>& type);
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float GetMinValue() const { return minValue_; }
  float GetMaxValue() const { return maxValue_; }
  void SetRange(float min, float max);
  bool GetWholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  Direction GetDirection() const { return direction_; }
  void SetDirection(Direction d) { direction_ = d; }

  float GetValue() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float GetNormalizedValue() const;
  void SetNormalizedValue(float t);
  Event<float>& OnValueChanged() { return onValueChanged_; }

  RectTransform* GetFillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* rect);

  // Scene data is settled into the range as it is read (with a warning); here
  // the value is rounded for whole numbers and shown on the fill rect (no notification).
  void Awake() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;

 private:
  float Clamp(float v) const;
  void Store(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(const PointerEventData& data);

  float minValue_ = 0.0f;
  float maxValue_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Direction direction_ = Direction::LeftToRight;
  Ref<RectTransform> fillRect_;
  Event<float> onValueChanged_;
};

}  // namespace engine
