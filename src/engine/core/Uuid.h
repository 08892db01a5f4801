#pragma once
// Random identifiers (RFC 4122 version 4), drawn from the operating system's
// random source, never from the game's seeded random: a seeded run must still
// give every install and every event its own id.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

class Uuid {
 public:
  // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower-case hex, y one of 8, 9, a, b.
  static std::string NewV4();
  // The 16 bytes behind NewV4, version and variant bits set.
  static std::array<uint8_t, 16> NewV4Bytes();
  // The text form of 16 bytes.
  static std::string Format(const std::array<uint8_t, 16>& bytes);
  // True for the text form of a version 4 id (either case).
  static bool IsV4(const std::string& text);
};

}  // namespace engine
