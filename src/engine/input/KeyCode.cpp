/*
 * Maps key codes to text names and back through one table indexed by the enum value. The table is
 * built on first use and read by both directions.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {
namespace {

const std::array<std::string, kKeyCodeCount>& Names() {
  static const std::array<std::string, kKeyCodeCount> names = [] {
    std::array<std::string, kKeyCodeCount> n{};
    n[0] = "None";
    // Fill order must follow the enum: letters take 1 to 26, digits 27 to 36, and UpArrow starts
    // the rest at 37.
    size_t i = 1;
    for (char c = 'A'; c <= 'Z'; ++c) n[i++] = std::string(1, c);
    for (char c = '0'; c <= '9'; ++c) n[i++] = std::string("Alpha") + c;
    for (const char* s : {"UpArrow", "DownArrow", "LeftArrow", "RightArrow", "Space", "Escape", "Return", "Backspace",
                          "Tab", "LeftShift", "RightShift", "LeftControl", "RightControl"}) {
      n[i++] = s;
    }
    return n;
  }();
  return names;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const size_t index = static_cast<size_t>(key);
  return index < kKeyCodeCount ? std::string_view(Names()[index]) : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  const auto& names = Names();
  // Skips index 0, so "None" yields nullopt like an unknown name.
  for (size_t i = 1; i < kKeyCodeCount; ++i) {
    if (names[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
