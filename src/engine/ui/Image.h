#pragma once
// A sprite (or a plain colour when none) in a rect. Filled images draw a
// fraction of the sprite; only the drawing would use it, hits take the rect.

#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTypes.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
 public:
  static void Describe(TypeBuilder<Image>& type);
  Sprite* GetSprite() const { return sprite_.Get(); }
  void SetSprite(Sprite* sprite) { sprite_ = Ref<Sprite>(sprite); }
  ImageType GetType() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  float GetFillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Mathf::Clamp01(v); }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  // Which edge or corner the fill starts from (0 = left / bottom / first corner).
  int GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool GetFillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }
  bool GetPreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }

  // Sprite pixels converted to UI units: pixels / (sprite ppu / canvas reference ppu).
  Vector2 GetNativeSize() const;
  // Collapses the anchors to a point and sizes the rect to the native size (no sprite: no change).
  void SetNativeSize();

  float GetPreferredWidth() const override { return GetNativeSize().x; }
  float GetPreferredHeight() const override { return GetNativeSize().y; }

 private:
  Ref<Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  float fillAmount_ = 1.0f;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};

}  // namespace engine
