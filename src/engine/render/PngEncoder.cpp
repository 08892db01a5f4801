/*
 * Encodes 8-bit RGB or RGBA pixels as a PNG in memory through libpng. Encode checks the arguments
 * and owns the output, while WriteImage drives the library, whose write callback appends to that
 * output. A failure is logged and gives an empty vector, so callers test for emptiness.
 */
#include "engine/render/PngEncoder.h"

#include "engine/core/Log.h"

#include <png.h>

#include <csetjmp>
#include <string>

namespace engine {

namespace {

struct WriteState {
  std::vector<std::uint8_t>* out;
  std::string error;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* state = static_cast<WriteState*>(png_get_io_ptr(png));
  // libpng delivers the file in pieces, so each one is added at the end.
  state->out->insert(state->out->end(), data, data + length);
}

// The output is a vector in memory, which leaves nothing to flush.
void FlushNothing(png_structp) {}

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<WriteState*>(png_get_error_ptr(png));
  state->error = message ? message : "unknown libpng error";
  // An error handler may not return to libpng, so this goes back to the setjmp in WriteImage.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Kept out of Encode so no local with a destructor lives in the frame setjmp returns to.
bool WriteImage(WriteState& state, int width, int height, int channels, const std::uint8_t* pixels, bool bottomUp) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Reached a second time when a later libpng call fails. The structs are freed here and the error
  // text is already in state.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &state, WriteBytes, FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Level 6 with adaptive filters: screenshots come out a fraction of their raw size at little cost.
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // Rows are taken as tightly packed: 100 RGB pixels make 300 bytes, with no padding between rows.
  const size_t stride = static_cast<size_t>(width) * static_cast<size_t>(channels);
  for (int row = 0; row < height; ++row) {
    // PNG stores the top row first, so a bottom-up source is read from its end: with 4 rows, row 0
    // comes from source row 3.
    const int source = bottomUp ? height - 1 - row : row;
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(source) * stride));
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(int width, int height, int channels, const std::uint8_t* pixels,
                                             bool bottomUp) {
  // PNG's own limit is 2^31 - 1 per side; libpng's default user limit is 1 000 000.
  if (width <= 0 || height <= 0 || width > 1000000 || height > 1000000 || (channels != 3 && channels != 4) || !pixels) {
    Log::Error("PNG encode: bad image {}x{} with {} channels", width, height, channels);
    return {};
  }
  std::vector<std::uint8_t> out;
  WriteState state{&out, {}};
  if (!WriteImage(state, width, height, channels, pixels, bottomUp)) {
    Log::Error("PNG encode of a {}x{} image failed: {}", width, height, state.error);
    // Bytes written before the failure are dropped with out, so a partial file is not returned.
    return {};
  }
  return out;
}

}  // namespace engine
