/*
 * Converts colours between float and 8-bit channels and blends either form channel by channel.
 */
#include "engine/math/Color.h"

namespace engine {

namespace {

// Clamping first keeps the cast within a byte; 0.5 scales to 127.5 and becomes 128.
std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

}  // namespace

Color Color::FromColor32(const Color32& c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

Color Color::Lerp(const Color& a, const Color& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color Color::LerpUnclamped(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 Color32::FromColor(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color32 Color32::Lerp(const Color32& a, const Color32& b, float t) {
  t = Mathf::Clamp01(t);
  // The subtraction is done in int, so falling channels work: 200 to 100 at 0.25 gives 175.
  auto mix = [t](std::uint8_t from, std::uint8_t to) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(from + (to - from) * t));
  };
  return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace engine
