#pragma once
// The two checksums PNG needs: CRC-32 (ISO 3309, as PNG chunks use it) and
// Adler-32 (zlib streams). Both continue from a previous value, so data can
// be fed in pieces. The CRC is engine_core's (engine/core/Crc32.h), the one the
// save files use.

#include <cstddef>
#include <cstdint>

namespace engine {

class Checksum {
 public:
  static std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t previous = 0);
  static std::uint32_t Adler32(const std::uint8_t* data, size_t size, std::uint32_t previous = 1);
};

}  // namespace engine
