/*
 * Ties an image's size to its sprite. The native size feeds the preferred sizes that layout reads,
 * and can also be applied to the rect on request.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Image::GetNativeSize() const {
  const Sprite* sprite = sprite_.Get();
  if (!sprite) return Vector2::zero;
  const Canvas* canvas = GetCanvas();
  const float reference = canvas ? canvas->GetReferencePixelsPerUnit() : 100.0f;
  // A 200 pixel sprite at 50 pixels per unit under a reference of 100 gives 50 / 100 = 0.5, so 200
  // / 0.5 = 400 UI units.
  const float pixelsPerUnit = sprite->GetPixelsPerUnit() / reference;
  return sprite->GetPixelSize() / pixelsPerUnit;
}

void Image::SetNativeSize() {
  RectTransform* rect = GetRectTransform();
  if (!sprite_.Get() || !rect) return;
  // With both anchors equal the parent adds nothing to the size, so the size delta set next is the
  // whole size.
  rect->SetAnchorMax(rect->GetAnchorMin());
  rect->SetSizeDelta(GetNativeSize());
}

void Image::Describe(TypeBuilder<Image>& type) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite_)
      .Field("type", &Image::type_)
      .Property("fillAmount", &Image::GetFillAmount, &Image::SetFillAmount)
      .Field("fillMethod", &Image::fillMethod_)
      .Field("fillOrigin", &Image::fillOrigin_)
      .Field("fillClockwise", &Image::fillClockwise_)
      .Field("preserveAspect", &Image::preserveAspect_)
      .Operation("SetFillAmount", &Image::SetFillAmount)
      .Operation("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
