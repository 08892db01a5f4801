#pragma once
// Which candidates a sensing task looks at. Flags: a task tries the set bits
// in this order and stops at the first that finds an entity.

#include <cstdint>

namespace game {

enum class DetectionMode : int32_t {
  Object = 1,      // one target entity
  ObjectList = 2,  // a list of entities
  Tag = 4,         // every scene object with a tag
  LayerMask = 8,   // every collider on given layers within range
};

constexpr DetectionMode kAllDetectionModes = static_cast<DetectionMode>(15);

constexpr bool HasDetectionMode(DetectionMode mode, DetectionMode bit) {
  return (static_cast<int32_t>(mode) & static_cast<int32_t>(bit)) != 0;
}

}  // namespace game
