#pragma once
// PNG writer (libpng, deflate-compressed): 8-bit RGB or RGBA.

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
