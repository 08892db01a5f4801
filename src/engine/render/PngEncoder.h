#pragma once
// Minimal PNG writer: 8-bit RGB or RGBA, no filtering, zlib stream of stored
// (uncompressed) deflate blocks. Files are large but exact, and need no
// compression library.

#include <cstdint>
#include <vector>

namespace engine {

class PngEncoder {
 public:
  // `pixels` holds height rows of width * channels bytes (channels 3 or 4).
  // bottomUp: the first row in memory is the bottom of the picture (texture
  // order); PNG stores the top row first. Empty result for bad arguments.
  static std::vector<std::uint8_t> Encode(int width, int height, int channels, const std::uint8_t* pixels,
                                          bool bottomUp);
};

}  // namespace engine
