/*
 * Continues a CRC-32 through the engine's core routine and computes Adler-32 here, both from a
 * previous result.
 */
#include "engine/render/Checksum.h"

#include "engine/core/Crc32.h"

namespace engine {

std::uint32_t Checksum::Crc32(const std::uint8_t* data, size_t size, std::uint32_t previous) {
  return engine::Crc32(data, size, previous);
}

std::uint32_t Checksum::Adler32(const std::uint8_t* data, size_t size, std::uint32_t previous) {
  constexpr std::uint32_t kMod = 65521u;
  // 5552 is the longest run whose sums cannot overflow 32 bits before the modulo.
  constexpr size_t kRun = 5552;
  // Sum a sits in the low half, b in the high: from 1, the byte 97 gives a = 98, b = 98 and the
  // result 0x00620062.
  std::uint32_t a = previous & 0xFFFFu;
  std::uint32_t b = previous >> 16;
  while (size > 0) {
    const size_t n = size < kRun ? size : kRun;
    for (size_t i = 0; i < n; ++i) {
      a += data[i];
      b += a;
    }
    a %= kMod;
    b %= kMod;
    data += n;
    size -= n;
  }
  return (b << 16) | a;
}

}  // namespace engine
