#pragma once
// Area types of navigation-mesh polygons. A polygon of area a answers
// queries whose area mask has bit a set; 16 area types exist.

#include <cstdint>

namespace engine {

struct NavMeshArea {
  static constexpr uint8_t kWalkable = 0;
  static constexpr uint8_t kCount = 16;
  // Source triangles of this area are never walkable (obstacle tops, water).
  static constexpr uint8_t kNotWalkable = 255;
  static constexpr int kAllAreas = -1;
};

}  // namespace engine
