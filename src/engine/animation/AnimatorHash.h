#pragma once
// Name → id hash for animator parameters, states and tags. FNV-1a (32 bit)
// over the name's bytes, read as a signed int; the empty name is 0 so "no tag"
// has a fixed id. Only integer operations: the same on every platform.

#include <cstdint>
#include <string_view>

namespace engine {

class AnimatorHash {
 public:
  static constexpr int StringToHash(std::string_view name) {
    if (name.empty()) return 0;
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
      hash ^= static_cast<std::uint8_t>(c);
      hash *= 16777619u;
    }
    return static_cast<int>(hash);
  }
};

}  // namespace engine
