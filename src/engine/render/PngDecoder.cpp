/*
 * Decodes PNG bytes held in memory into tightly packed 8-bit RGBA through libpng. DecodeFile loads
 * the file and hands its bytes to Decode, which checks the signature and lets ReadImage drive the
 * library. A ReadState travels through libpng's callbacks, giving them the input and bringing back
 * the error text. Errors leave the library by longjmp and come out as a failed Result.
 */
#include "engine/render/PngDecoder.h"

#include "engine/core/serialization/JsonText.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {

namespace {

struct ReadState {
  const std::uint8_t* data;
  size_t size;
  size_t at;
  std::string error;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
  // at never passes size, so the subtraction cannot wrap, whatever length is asked for.
  if (length > state->size - state->at) png_error(png, "the file ends early");
  std::memcpy(out, state->data + state->at, length);
  state->at += length;
}

void OnError(png_structp png, png_const_charp message) {
  auto* state = static_cast<ReadState*>(png_get_error_ptr(png));
  state->error = message ? message : "unknown libpng error";
  // libpng does not allow an error handler to return, so control jumps back to the setjmp in
  // ReadImage.
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// The image and the row table belong to the caller, so a longjmp out of libpng skips no destructor.
bool ReadImage(ReadState& state, DecodedImage& image, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Errors raised after this point, including those from png_error below, land here, where both
  // structs are freed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &state, ReadBytes);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  // The product is taken in 64 bits, since two 32-bit sides could overflow, and it is tested
  // before the pixel buffer is sized.
  if (static_cast<std::uint64_t>(width) * height > PngDecoder::kMaxPixels) png_error(png, "the picture is too large");
  const int colorType = png_get_color_type(png, info);
  const int bitDepth = png_get_bit_depth(png, info);
  // These conversions bring the input to four bytes per pixel: 16-bit samples are cut to 8,
  // palettes and grey become RGB, and tRNS transparency becomes alpha. The filler adds opaque
  // alpha where the picture has none.
  if (bitDepth == 16) png_set_strip_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The row pointers below assume width * 4 bytes per row, so any other size would make libpng
  // write across row borders.
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.rgba.resize(static_cast<size_t>(width) * height * 4);
  rows.resize(height);
  // Taken after the resize, which may move the buffer.
  for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.rgba.data() + static_cast<size_t>(y) * width * 4;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

}  // namespace

Result<DecodedImage> PngDecoder::Decode(const std::uint8_t* data, size_t size) {
  if (!data || size < 8 || png_sig_cmp(const_cast<png_bytep>(data), 0, 8) != 0)
    return Result<DecodedImage>::Failure("not a PNG file (bad signature)");
  ReadState state{data, size, 0, {}};
  DecodedImage image;
  std::vector<png_bytep> rows;
  if (!ReadImage(state, image, rows)) return Result<DecodedImage>::Failure("corrupt PNG: " + state.error);
  return image;
}

Result<DecodedImage> PngDecoder::DecodeFile(const std::string& path) {
  Result<std::string> bytes = ReadRegularFile(path, path, 256u * 1024u * 1024u);
  if (!bytes) return Result<DecodedImage>::Failure(bytes.Error());
  Result<DecodedImage> image = Decode(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  // Decode knows nothing of the path, so it is put in front of its error here.
  if (!image) return Result<DecodedImage>::Failure(path + ": " + image.Error());
  return image;
}

}  // namespace engine
