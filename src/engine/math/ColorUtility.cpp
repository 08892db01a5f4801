/*
 * Parses colour text into float colours and formats them back as hex. Text starting with '#' is
 * read as digits, anything else is looked up in a name table, and both routes build a Color32 that
 * is converted to Color. Formatting goes through Color32 too, so it clamps and rounds as that type
 * does.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cstdio>

namespace engine {

namespace {

// Returns -1 for a character that is not a hex digit, which the parser uses to reject the text.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

struct NamedColor {
  std::string_view name;
  Color32 value;
};

// These values differ from the Color constants of the same name in places: "green" here is (0,
// 128, 0), while Color::green has a full green channel. The array size is explicit, so a new entry
// needs a larger count.
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", {255, 0, 0, 255}},       {"cyan", {0, 255, 255, 255}},        {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},  {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},  {"lime", {0, 255, 0, 255}},          {"fuchsia", {255, 0, 255, 255}},
    {"magenta", {255, 0, 255, 255}}, {"white", {255, 255, 255, 255}},     {"silver", {192, 192, 192, 255}},
    {"grey", {128, 128, 128, 255}},  {"gray", {128, 128, 128, 255}},      {"black", {0, 0, 0, 255}},
    {"orange", {255, 165, 0, 255}},  {"brown", {165, 42, 42, 255}},       {"maroon", {128, 0, 0, 255}},
    {"green", {0, 128, 0, 255}},     {"olive", {128, 128, 0, 255}},       {"navy", {0, 0, 128, 255}},
    {"teal", {0, 128, 128, 255}},    {"aqua", {0, 255, 255, 255}},
}};

// Two digits plus the terminator fill the buffer exactly; a byte never needs more. A channel of
// 0.5 becomes 128 and prints as "80".
std::string Hex2(float channel) {
  char buffer[3];
  std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned>(Color32::FromColor({channel, 0, 0, 0}).r));
  return buffer;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
  if (text.empty()) return false;
  // Hex digits without the leading '#' are treated as a name and fail.
  if (text[0] != '#') {
    for (const NamedColor& named : kNamedColors) {
      if (EqualsIgnoreCase(text, named.name)) {
        color = named.value.ToColor();
        return true;
      }
    }
    return false;
  }
  const std::string_view digits = text.substr(1);
  const std::size_t n = digits.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  // Digits are all checked before color is assigned, so a bad one late in the text leaves the
  // caller's value alone.
  std::array<int, 8> nibbles{};
  for (std::size_t i = 0; i < n; ++i) {
    nibbles[i] = HexValue(digits[i]);
    if (nibbles[i] < 0) return false;
  }
  // Alpha starts opaque and is overwritten only by the 4 and 8 digit forms.
  std::array<int, 4> channels{0, 0, 0, 255};
  const bool shortForm = n <= 4;
  const std::size_t count = shortForm ? n : n / 2;
  // Multiplying by 17 repeats a digit: 8 becomes 136, which is 0x88. In the long form "80" is 8 *
  // 16 + 0 = 128.
  for (std::size_t c = 0; c < count; ++c) {
    // Short form repeats each digit: "#F80" is "#FF8800".
    channels[c] = shortForm ? nibbles[c] * 17 : nibbles[c * 2] * 16 + nibbles[c * 2 + 1];
  }
  color = Color32(static_cast<std::uint8_t>(channels[0]), static_cast<std::uint8_t>(channels[1]),
                  static_cast<std::uint8_t>(channels[2]), static_cast<std::uint8_t>(channels[3]))
              .ToColor();
  return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) { return Hex2(color.r) + Hex2(color.g) + Hex2(color.b); }

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) { return ToHtmlStringRGB(color) + Hex2(color.a); }

}  // namespace engine
