#include "engine/render/Checksum.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

}  // namespace

std::uint32_t Checksum::Crc32(const std::uint8_t* data, size_t size, std::uint32_t previous) {
  std::uint32_t c = previous ^ 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) c = kCrcTable[(c ^ data[i]) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t Checksum::Adler32(const std::uint8_t* data, size_t size, std::uint32_t previous) {
  constexpr std::uint32_t kMod = 65521u;
  // 5552 is the longest run whose sums cannot overflow 32 bits before the modulo.
  constexpr size_t kRun = 5552;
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
