#pragma once
// Keys the game and the developer tools read. Values are stable: input
// scripts name keys by their text form (see KeyCodeNames).

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : uint16_t {
  None = 0,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Space,
  Escape,
  Return,
  Backspace,
  Tab,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  Count
};

constexpr size_t kKeyCodeCount = static_cast<size_t>(KeyCode::Count);

// "A".."Z", "Alpha0".."Alpha9", "UpArrow", "Space", "Escape"...; case-sensitive.
std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
