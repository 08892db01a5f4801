#pragma once
// Axis-aligned 2D rectangle (UI layout, screen regions). y grows upwards.

#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float xIn, float yIn, float widthIn, float heightIn)
      : x(xIn), y(yIn), width(widthIn), height(heightIn) {}
  constexpr Rect(const Vector2& position, const Vector2& size) : Rect(position.x, position.y, size.x, size.y) {}

  static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
    return {xMin, yMin, xMax - xMin, yMax - yMin};
  }

  // Negative widths and heights are allowed; min/max always order the edges.
  constexpr float xMin() const { return Mathf::Min(x, x + width); }
  constexpr float xMax() const { return Mathf::Max(x, x + width); }
  constexpr float yMin() const { return Mathf::Min(y, y + height); }
  constexpr float yMax() const { return Mathf::Max(y, y + height); }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 min() const { return {xMin(), yMin()}; }
  constexpr Vector2 max() const { return {xMax(), yMax()}; }

  // Min edges inclusive, max edges exclusive, so tiled rects never both claim a point.
  constexpr bool Contains(const Vector2& point) const {
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
  }
  // True when the interiors intersect (touching edges do not count).
  constexpr bool Overlaps(const Rect& other) const {
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
  }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

}  // namespace engine
