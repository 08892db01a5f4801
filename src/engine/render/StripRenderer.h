#pragma once
// What the line and the trail share: a strip drawn facing the camera whose
// width and colour run from its start to its end. Each kind lists these fields
// among its own (DescribeStrip) and chooses its end width.

#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"

namespace engine {

class StripRenderer : public Renderer {
 public:
  // Width and colour at fraction t (0 start .. 1 end) of the strip.
  float WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier; }
  Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

  float startWidth = 1.0f;
  float endWidth;
  float widthMultiplier = 1.0f;
  Color startColor = Color::white;
  Color endColor = Color::white;

 protected:
  explicit StripRenderer(float defaultEndWidth) : endWidth(defaultEndWidth) {}

  // The strip's fields, in the order both kinds list them; widths are never negative.
  template <class T>
  static TypeBuilder<T>& DescribeStrip(TypeBuilder<T>& type) {
    return type.Field("startWidth", &T::startWidth)
        .AtLeast(0.0)
        .Field("endWidth", &T::endWidth)
        .AtLeast(0.0)
        .Field("widthMultiplier", &T::widthMultiplier)
        .AtLeast(0.0)
        .Field("startColor", &T::startColor)
        .Field("endColor", &T::endColor);
  }
};

}  // namespace engine
