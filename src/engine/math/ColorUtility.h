#pragma once
// Text form of colours, as written in authored data and UI markup.

#include <string>
#include <string_view>

#include "engine/math/Color.h"

namespace engine {

class ColorUtility {
 public:
  // Accepts "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits in any case;
  // a missing alpha means opaque) and the basic names: red, cyan, blue,
  // darkblue, lightblue, purple, yellow, lime, fuchsia, magenta, white, silver,
  // grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua
  // (case-insensitive). Returns false and leaves `color` untouched otherwise.
  static bool TryParseHtmlString(std::string_view text, Color& color);
  // "RRGGBB" in upper-case hex, without '#'.
  static std::string ToHtmlStringRGB(const Color& color);
  // "RRGGBBAA" in upper-case hex, without '#'.
  static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
