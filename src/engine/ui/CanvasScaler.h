#pragma once
// Sets the scale factor of the canvas on its object from the screen size,
// each UI pass (and at once through Apply).

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler final : public Component {
 public:
  static void Describe(TypeBuilder<CanvasScaler>& type);
  ScaleMode GetScaleMode() const { return scaleMode_; }
  void SetScaleMode(ScaleMode mode) { scaleMode_ = mode; }
  Vector2 GetReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& r) { referenceResolution_ = r; }
  ScreenMatchMode GetScreenMatchMode() const { return matchMode_; }
  void SetScreenMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
  // 0 matches the width, 1 the height, between: a logarithmic blend.
  float GetMatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = Mathf::Clamp01(m); }
  // The factor for ConstantPixelSize.
  float GetScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s) { scaleFactor_ = s > 0.0f ? s : 1.0f; }
  float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu; }

  float ComputeScaleFactor(const Vector2& screen) const;
  // Writes the factor into the canvas of this object.
  void Apply(const Vector2& screen);

 private:
  ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
  Vector2 referenceResolution_{800.0f, 600.0f};
  ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
  float match_ = 0.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
