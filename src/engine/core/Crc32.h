#pragma once
// CRC-32 (ISO 3309: the common reflected polynomial 0xEDB88320, as PNG chunks
// and zip use it): catches every single-bit and every burst error up to 32 bits
// in a saved file. It continues from a previous value, so data can be fed in
// pieces.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

std::uint32_t Crc32(const std::uint8_t* data, size_t size, std::uint32_t previous = 0);
std::uint32_t Crc32(std::string_view bytes);

}  // namespace engine
