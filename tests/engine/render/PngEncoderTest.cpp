/*
 * Checks the checksums, the PNG encoder and the texture calls built on it against published
 * values, a separate CRC and the decoder. Images are encoded, decoded again and compared by pixel,
 * byte or size. Texture2D counts rows from the bottom while the file stores the top row first, so
 * the expected y is flipped between the two. The last test copies from a render target and
 * involves no PNG.
 */
#include "engine/render/Checksum.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Independent, bit-at-a-time references, so the encoder is not checked against itself.
std::uint32_t SlowCrc(const std::uint8_t* data, size_t size) {
  // The register starts as all ones and is inverted at the end, as the standard CRC-32 requires;
  // without this, leading zero bytes would not change the result.
  std::uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    c ^= data[i];
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in without a branch. The constant is in reflected form, hence the right shift.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Big-endian, as PNG stores its numbers. The caller must make sure that four bytes exist from at
// onwards.
std::uint32_t ReadU32(const std::vector<std::uint8_t>& d, size_t at) {
  return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}

TEST(ChecksumTest, KnownValues) {
  const std::string text = "123456789";
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  EXPECT_EQ(Checksum::Crc32(p, text.size()), 0xCBF43926u);
  EXPECT_EQ(Checksum::Adler32(reinterpret_cast<const std::uint8_t*>("Wikipedia"), 9), 0x11E60398u);
  // Fed in pieces, the same as at once.
  EXPECT_EQ(Checksum::Crc32(p + 4, 5, Checksum::Crc32(p, 4)), 0xCBF43926u);
  // The result for the first 4 bytes is passed in as the start value for the other 5.
  EXPECT_EQ(Checksum::Adler32(p + 4, 5, Checksum::Adler32(p, 4)), Checksum::Adler32(p, 9));
}

TEST(PngEncoderTest, SmallImageRoundTripsTopRowFirst) {
  Texture2D image(3, 2);
  image.SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
  image.SetPixel(2, 1, {0, 0, 255, 255});  // top-right
  const std::vector<std::uint8_t> png = image.EncodeToPNG();
  // Every chunk's CRC checked by an independent reference.
  for (size_t at = 8; at + 12 <= png.size();) {
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so 12 + length in all.
    // The walk starts at 8 to skip the signature.
    const std::uint32_t length = ReadU32(png, at);
    // Stops here on a wrong length, before the CRC below would be read past the end.
    ASSERT_LE(at + 12 + length, png.size());
    // The CRC covers the type and the data but not the length field: it starts 4 bytes in and runs
    // over length + 4.
    EXPECT_EQ(ReadU32(png, at + 8 + length), SlowCrc(png.data() + at + 4, length + 4));
    at += 12 + length;
  }
  Result<DecodedImage> d = PngDecoder::Decode(png.data(), png.size());
  ASSERT_TRUE(d) << d.Error();
  EXPECT_EQ(d->width, 3);
  EXPECT_EQ(d->height, 2);
  // Reads the decoded rows, where y = 0 is the top: the texture's (2, 1) is found at (2, 0) and
  // its (0, 0) at (0, 1).
  const auto pixel = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 3 + x) * 4;
    return Color32(d->rgba[i], d->rgba[i + 1], d->rgba[i + 2], d->rgba[i + 3]);
  };
  EXPECT_EQ(pixel(2, 0), Color32(0, 0, 255, 255)) << "top row first in the file";
  EXPECT_EQ(pixel(0, 1), Color32(255, 0, 0, 255));
  // Never written, so this is the colour a new texture starts with: opaque black.
  EXPECT_EQ(pixel(1, 1), Color32(0, 0, 0, 255));
}

TEST(PngEncoderTest, EveryByteSurvivesRgbAndRgba) {
  const int w = 200, h = 150;
  for (int channels : {3, 4}) {
    std::vector<std::uint8_t> pixels(static_cast<size_t>(w * h * channels));
    // 7 shares no factor with 256, so the pattern runs through all 256 byte values before it
    // repeats.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const std::vector<std::uint8_t> png = PngEncoder::Encode(w, h, channels, pixels.data(), false);
    Result<DecodedImage> d = PngDecoder::Decode(png.data(), png.size());
    ASSERT_TRUE(d) << d.Error();
    for (size_t p = 0; p < static_cast<size_t>(w * h); ++p) {
      for (int k = 0; k < channels; ++k) ASSERT_EQ(d->rgba[p * 4 + k], pixels[p * channels + k]) << p;
      if (channels == 3) {
        // An RGB source has no alpha, so the decoder must fill in opaque.
        ASSERT_EQ(d->rgba[p * 4 + 3], 255);
      }
    }
  }
}

TEST(PngEncoderTest, FullSizeScreenshotComesOutCompressed) {
  // A picture like a game frame: smooth sky, flat ground, a few edges.
  const int w = 1920, h = 1080;
  Texture2D frame(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // y stops at 1079, so this peaks at 120 + 99 = 219 and fits in a byte.
      const auto sky = static_cast<std::uint8_t>(120 + y * 100 / h);
      frame.SetPixel(x, y, y < h / 3 ? Color32(60, 110, 50, 255) : Color32(90, 140, sky, 255));
    }
  }
  const std::vector<std::uint8_t> png = frame.EncodeToPNG();
  // The raw RGB size is 6,220,800 bytes; the limit is a twentieth of that, 311,040.
  EXPECT_LT(png.size(), static_cast<size_t>(w) * h * 3 / 20) << "deflated, not stored";
  Result<DecodedImage> d = PngDecoder::Decode(png.data(), png.size());
  ASSERT_TRUE(d);
  EXPECT_EQ(d->width, w);
  EXPECT_EQ(d->height, h);
}

TEST(PngEncoderTest, BadArgumentsGiveNothing) {
  const std::uint8_t one[4] = {1, 2, 3, 4};
  // The valid call comes first, to show that the buffer is usable and that the later refusals come
  // from the one argument changed.
  EXPECT_FALSE(PngEncoder::Encode(1, 1, 4, one, true).empty());
  EXPECT_TRUE(PngEncoder::Encode(0, 1, 3, one, true).empty());
  EXPECT_TRUE(PngEncoder::Encode(1, 1, 2, one, true).empty());
  EXPECT_TRUE(PngEncoder::Encode(1, 1, 3, nullptr, true).empty());
}

TEST(Texture2DTest, ReadPixelsTakesTheTargetsClearColour) {
  RenderTexture target(4, 4, 24);
  Texture2D image(4, 4);
  EXPECT_FALSE(image.ReadPixels(target, 0, 0, 4, 4, 0, 0)) << "not created";
  ASSERT_TRUE(target.Create());
  target.SetContentColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  // Four pixels from offset 1 would end at 5 in a target 4 wide; the request is refused, not
  // clipped.
  EXPECT_FALSE(image.ReadPixels(target, 1, 1, 4, 4, 0, 0)) << "outside the source";
  // Fills x and y from 1 to 2, so the untouched corners (0, 0) and (3, 3) catch a copy that starts
  // too early or runs too far.
  ASSERT_TRUE(image.ReadPixels(target, 0, 0, 2, 2, 1, 1));
  EXPECT_EQ(image.GetPixel(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(image.GetPixel(1, 1), Color32(0, 255, 0, 255));
  EXPECT_EQ(image.GetPixel(2, 2), Color32(0, 255, 0, 255));
  EXPECT_EQ(image.GetPixel(3, 3), Color32(0, 0, 0, 255));
}

}  // namespace
