#pragma once
// A dragged content rect inside a viewport (its own rect unless set). A drag
// moves the content with the finger (in canvas units); after release it
// keeps moving with `velocity`, slowed by `decelerationRate` per second,
// until StopMovement. Clamped (and Elastic, which here clamps too) keep the
// content covering the viewport. Runs in LateUpdate on unscaled time.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class RectTransform;

class ScrollRect final : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  static void Describe(TypeBuilder<ScrollRect>& type);
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  bool inertia = true;
  float decelerationRate = 0.135f;

  RectTransform* GetContent() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = Ref<RectTransform>(content); }
  RectTransform* GetViewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = Ref<RectTransform>(viewport); }

  Vector2 GetVelocity() const { return velocity_; }
  void SetVelocity(const Vector2& v) { velocity_ = v; }
  void StopMovement() { velocity_ = Vector2::zero; }

  // 0 = left / bottom edge of the content in view, 1 = right / top.
  Vector2 GetNormalizedPosition() const;
  void SetNormalizedPosition(const Vector2& p);
  float GetVerticalNormalizedPosition() const { return GetNormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float GetHorizontalNormalizedPosition() const { return GetNormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;

 private:
  // Content rect in viewport-local coordinates.
  Rect ContentBounds() const;
  Rect ViewBounds() const;
  // Offset that brings the content back inside the clamps.
  Vector2 ClampOffset(const Vector2& delta) const;
  bool PointerLocal(const PointerEventData& data, Vector2& local) const;
  void MoveContent(const Vector2& anchoredPosition);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 dragStartPointer_;
  Vector2 dragStartContent_;
  Vector2 prevContentPosition_;
};

}  // namespace engine
