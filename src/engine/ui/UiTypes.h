#pragma once
// Small value types shared by the UI components, and the area's type registration.

#include "engine/persistence/RecordField.h"

#include <tuple>

namespace engine {

class TypeRegistry;

// Registers the UI components, the Sprite asset and the UI enums (UiTypes.cpp).
void RegisterUiTypes(TypeRegistry& registry);

// Where content sits inside a rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// Fraction along x (0 left .. 1 right) and along y measured from the top (0 top .. 1 bottom).
inline float AnchorFractionX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorFractionFromTop(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;
  static constexpr auto Fields() {
    return std::tuple{Field("left", &RectOffset::left), Field("right", &RectOffset::right),
                      Field("top", &RectOffset::top), Field("bottom", &RectOffset::bottom)};
  }
  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
};

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

}  // namespace engine
