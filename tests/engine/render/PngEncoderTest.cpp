#include "engine/render/Checksum.h"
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
  std::uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

std::uint32_t SlowAdler(const std::vector<std::uint8_t>& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t v : data) {
    a = (a + v) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

std::uint32_t ReadU32(const std::vector<std::uint8_t>& d, size_t at) {
  return (std::uint32_t(d[at]) << 24) | (std::uint32_t(d[at + 1]) << 16) | (std::uint32_t(d[at + 2]) << 8) | d[at + 3];
}

struct Decoded {
  int width = 0, height = 0, colorType = -1;
  std::vector<std::uint8_t> raw;  // filter bytes included
  std::vector<std::string> chunks;
};

// Walks the file checking every CRC, then inflates the stored blocks and checks the Adler-32.
Decoded Decode(const std::vector<std::uint8_t>& png) {
  Decoded out;
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  EXPECT_GE(png.size(), 8u);
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  std::vector<std::uint8_t> zlib;
  size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = ReadU32(png, at);
    const std::string type(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8);
    out.chunks.push_back(type);
    EXPECT_EQ(ReadU32(png, at + 8 + length), SlowCrc(png.data() + at + 4, length + 4)) << type;
    if (type == "IHDR") {
      EXPECT_EQ(length, 13u);
      out.width = static_cast<int>(ReadU32(png, at + 8));
      out.height = static_cast<int>(ReadU32(png, at + 12));
      EXPECT_EQ(png[at + 16], 8);  // bit depth
      out.colorType = png[at + 17];
      EXPECT_EQ(png[at + 18], 0);
      EXPECT_EQ(png[at + 19], 0);
      EXPECT_EQ(png[at + 20], 0);
    } else if (type == "IDAT") {
      zlib.insert(zlib.end(), png.begin() + static_cast<long>(at) + 8,
                  png.begin() + static_cast<long>(at + 8 + length));
    }
    at += 12 + length;
  }
  EXPECT_EQ(at, png.size());
  EXPECT_GE(zlib.size(), 6u);
  if (zlib.size() < 6) return out;
  EXPECT_EQ((zlib[0] * 256 + zlib[1]) % 31, 0);
  EXPECT_EQ(zlib[0] & 0x0F, 8);  // deflate
  size_t z = 2;
  bool last = false;
  while (!last && z + 5 <= zlib.size() - 4) {
    last = (zlib[z] & 1) != 0;
    EXPECT_EQ((zlib[z] >> 1) & 3, 0) << "stored block";
    const unsigned len = zlib[z + 1] | (zlib[z + 2] << 8);
    const unsigned nlen = zlib[z + 3] | (zlib[z + 4] << 8);
    EXPECT_EQ(len ^ 0xFFFFu, nlen);
    out.raw.insert(out.raw.end(), zlib.begin() + static_cast<long>(z) + 5,
                   zlib.begin() + static_cast<long>(z + 5 + len));
    z += 5 + len;
  }
  EXPECT_TRUE(last);
  EXPECT_EQ(z + 4, zlib.size());
  EXPECT_EQ(ReadU32(zlib, z), SlowAdler(out.raw));
  return out;
}

TEST(ChecksumTest, KnownValues) {
  const std::string text = "123456789";
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  EXPECT_EQ(Checksum::Crc32(p, text.size()), 0xCBF43926u);
  EXPECT_EQ(Checksum::Adler32(reinterpret_cast<const std::uint8_t*>("Wikipedia"), 9), 0x11E60398u);
  // Fed in pieces, the same as at once.
  EXPECT_EQ(Checksum::Crc32(p + 4, 5, Checksum::Crc32(p, 4)), 0xCBF43926u);
  EXPECT_EQ(Checksum::Adler32(p + 4, 5, Checksum::Adler32(p, 4)), Checksum::Adler32(p, 9));
}

TEST(PngEncoderTest, SmallImageRoundTripsTopRowFirst) {
  Texture2D image(3, 2);
  image.SetPixel(0, 0, {255, 0, 0, 255});  // bottom-left
  image.SetPixel(2, 1, {0, 0, 255, 255});  // top-right
  const Decoded d = Decode(image.EncodeToPNG());
  EXPECT_EQ(d.width, 3);
  EXPECT_EQ(d.height, 2);
  EXPECT_EQ(d.colorType, 2);
  EXPECT_EQ(d.chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  ASSERT_EQ(d.raw.size(), 2u * (1 + 9));
  EXPECT_EQ(d.raw[0], 0);             // filter of the top row
  EXPECT_EQ(d.raw[1 + 6 + 2], 255);   // top row, x 2, blue
  EXPECT_EQ(d.raw[10 + 1 + 0], 255);  // bottom row, x 0, red
}

TEST(PngEncoderTest, ImageLargerThanOneStoredBlockSplitsAcrossBlocks) {
  const int w = 200, h = 150;  // 90 150 raw bytes: two stored blocks
  std::vector<std::uint8_t> pixels(static_cast<size_t>(w * h * 3));
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 + 3);
  const Decoded d = Decode(PngEncoder::Encode(w, h, 3, pixels.data(), false));
  ASSERT_EQ(d.raw.size(), static_cast<size_t>(h) * (1 + w * 3));
  for (int y = 0; y < h; ++y) {
    const size_t row = static_cast<size_t>(y) * (1 + w * 3);
    ASSERT_EQ(d.raw[row], 0);
    ASSERT_TRUE(std::equal(pixels.begin() + static_cast<long>(y) * w * 3,
                           pixels.begin() + static_cast<long>(y + 1) * w * 3,
                           d.raw.begin() + static_cast<long>(row) + 1));
  }
}

TEST(PngEncoderTest, RgbaAndBadArguments) {
  const std::uint8_t one[4] = {1, 2, 3, 4};
  EXPECT_EQ(Decode(PngEncoder::Encode(1, 1, 4, one, true)).colorType, 6);
  EXPECT_TRUE(PngEncoder::Encode(0, 1, 3, one, true).empty());
  EXPECT_TRUE(PngEncoder::Encode(1, 1, 2, one, true).empty());
}

TEST(Texture2DTest, ReadPixelsTakesTheTargetsClearColour) {
  RenderTexture target(4, 4, 24);
  Texture2D image(4, 4);
  EXPECT_FALSE(image.ReadPixels(target, 0, 0, 4, 4, 0, 0)) << "not created";
  ASSERT_TRUE(target.Create());
  target.SetContentColor(Color(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_FALSE(image.ReadPixels(target, 1, 1, 4, 4, 0, 0)) << "outside the source";
  ASSERT_TRUE(image.ReadPixels(target, 0, 0, 2, 2, 1, 1));
  EXPECT_EQ(image.GetPixel(0, 0), Color32(0, 0, 0, 255));
  EXPECT_EQ(image.GetPixel(1, 1), Color32(0, 255, 0, 255));
  EXPECT_EQ(image.GetPixel(2, 2), Color32(0, 255, 0, 255));
  EXPECT_EQ(image.GetPixel(3, 3), Color32(0, 0, 0, 255));
}

}  // namespace
