#pragma once
// The 32 physics/render layers by number and name, and masks of them.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  int32_t value = 0;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(int32_t v) : value(v) {}
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && ((static_cast<uint32_t>(value) >> layer) & 1u) != 0;
  }
  static constexpr LayerMask Everything() { return LayerMask(-1); }
  static constexpr LayerMask Nothing() { return LayerMask(0); }
  static constexpr LayerMask FromLayer(int layer) {
    return (layer >= 0 && layer < 32) ? LayerMask(static_cast<int32_t>(1u << layer)) : LayerMask(0);
  }
  constexpr bool operator==(const LayerMask&) const = default;

  // -1 for an unknown name.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer or one out of range.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names are skipped.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
