#pragma once
// Something drawn in a UI rect: colour and whether it takes pointer hits.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class ICameraProjector;
class RectTransform;

class Graphic : public Component {
 public:
  static void Describe(TypeBuilder<Graphic>& type);
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  void SetAlpha(float a) { color_.a = a; }
  bool GetRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }

  RectTransform* GetRectTransform() const;
  // The nearest enabled canvas on this object or above.
  Canvas* GetCanvas() const;
  // Whether the screen point falls on this graphic (its rect by default).
  virtual bool RaycastHit(const Vector2& screen, const ICameraProjector* camera) const;

  // What layout groups read: the natural size of the content (0 when none).
  virtual float GetPreferredWidth() const { return 0.0f; }
  virtual float GetPreferredHeight() const { return 0.0f; }

 private:
  Color color_ = Color::white;
  bool raycastTarget_ = true;
};

}  // namespace engine
