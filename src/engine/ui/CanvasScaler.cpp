/*
 * Derives a scale factor from the screen size and pushes it, with the reference pixels per unit,
 * into the root canvas on the same object. Canvas::FitToScreen divides by that factor, so Apply
 * has to run first for a new screen size to be laid out correctly.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

// For a 1600 x 600 screen and an 800 x 600 reference the ratios are 2 and 1: Expand gives 1,
// Shrink 2, and a match of 0.5 gives 2^0.5, about 1.41. The size check comes first because a zero
// would break the divisions and the logarithms.
float CanvasScaler::ComputeScaleFactor(const Vector2& screen) const {
  if (scaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) {
    return 1.0f;
  }
  const float rx = screen.x / referenceResolution_.x;
  const float ry = screen.y / referenceResolution_.y;
  switch (matchMode_) {
    case ScreenMatchMode::Expand:
      return Mathf::Min(rx, ry);
    case ScreenMatchMode::Shrink:
      return Mathf::Max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      const float logW = std::log2(rx);
      const float logH = std::log2(ry);
      return std::exp2(Mathf::LerpUnclamped(logW, logH, match_));
    }
  }
}

void CanvasScaler::Apply(const Vector2& screen) {
  Canvas* canvas = GetGameObject().GetComponent<Canvas>();
  if (!canvas || !canvas->IsRootCanvas() || canvas->GetRenderMode() == RenderMode::WorldSpace) return;
  canvas->SetScaleFactor(ComputeScaleFactor(screen));
  canvas->SetReferencePixelsPerUnit(referencePixelsPerUnit_);
}

void CanvasScaler::Describe(TypeBuilder<CanvasScaler>& type) {
  type.Field("scaleMode", &CanvasScaler::scaleMode_)
      .Field("referenceResolution", &CanvasScaler::referenceResolution_)
      .AtLeast(1.0)
      .Field("screenMatchMode", &CanvasScaler::matchMode_)
      .Field("matchWidthOrHeight", &CanvasScaler::match_)
      .Range(0.0, 1.0)
      .Field("scaleFactor", &CanvasScaler::scaleFactor_)
      .AtLeast(1e-3, OutOfRange::Refuse)
      .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit_)
      .AtLeast(1e-3, OutOfRange::Refuse);
}

}  // namespace engine
