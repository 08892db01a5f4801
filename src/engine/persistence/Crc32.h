#pragma once
// CRC-32 (the common reflected polynomial 0xEDB88320) of a byte string: catches
// every single-bit and every burst error up to 32 bits in a saved file.

#include <cstdint>
#include <string_view>

namespace engine {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace engine
