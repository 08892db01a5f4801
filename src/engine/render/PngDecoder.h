#pragma once
// PNG reader (libpng): any PNG colour type and bit depth comes out as 8-bit
// RGBA, top row first. Hostile input is refused with the reason, never a crash.

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // height rows of width * 4 bytes, top row first
};

class PngDecoder {
 public:
  // Pictures larger than this many pixels are refused before any is read.
  static constexpr std::uint64_t kMaxPixels = 64ull * 1024 * 1024;
  static Result<DecodedImage> Decode(const std::uint8_t* data, size_t size);
  // Reads a regular file (within the size cap); errors name the file.
  static Result<DecodedImage> DecodeFile(const std::string& path);
};

}  // namespace engine
