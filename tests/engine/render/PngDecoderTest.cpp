/*
 * Gives the PNG decoder damaged bytes and unusable paths, and checks that it answers with an error
 * text instead of an image. The damaged inputs are made from one small encoded image that is first
 * shown to decode, so a refusal comes from the damage. The file test works in a folder under the
 * system's temporary directory and removes it at the end.
 */
#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// 192 bytes of RGB; i * 13 wraps at 256, which gives a varied but repeatable pattern.
std::vector<std::uint8_t> SmallPng() {
  std::vector<std::uint8_t> pixels(8 * 8 * 3);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 13);
  return PngEncoder::Encode(8, 8, 3, pixels.data(), false);
}

TEST(PngDecoderTest, DamagedFilesAreRefusedWithTheReason) {
  const std::vector<std::uint8_t> good = SmallPng();
  ASSERT_TRUE(PngDecoder::Decode(good.data(), good.size()));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* expect;
  };
  // The cut keeps the signature, so the refusal has to come from a later check than the one for
  // plain text.
  std::vector<std::uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  std::vector<std::uint8_t> flipped = good;
  flipped[40] ^= 0x55;  // inside the image data: its CRC no longer matches
  std::vector<std::uint8_t> huge = good;
  // The width is big-endian in bytes 16 to 19; the low bytes 00 08 stay, which makes 16,711,688.
  // The header's CRC is not recomputed, so the case does not say which check refuses it.
  huge[16] = 0x00;  // IHDR width high bytes: 0x00FF0008 wide
  huge[17] = 0xFF;
  std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
  const std::vector<Case> cases = {
      {"empty", {}, "bad signature"},          {"text", text, "bad signature"},
      {"truncated", truncated, "corrupt PNG"}, {"bit flip", flipped, "corrupt PNG"},
      {"huge header", huge, "corrupt PNG"},
  };
  for (const Case& c : cases) {
    // For the empty case data() may be null, with a size of 0.
    Result<DecodedImage> d = PngDecoder::Decode(c.bytes.data(), c.bytes.size());
    ASSERT_FALSE(d) << c.what;
    EXPECT_NE(d.Error().find(c.expect), std::string::npos) << c.what << ": " << d.Error();
  }
}

TEST(PngDecoderTest, FileErrorsNameTheFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "png_decoder_test";
  std::filesystem::create_directories(dir);
  Result<DecodedImage> missing = PngDecoder::DecodeFile((dir / "missing.png").string());
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.Error().find("missing.png"), std::string::npos);
  Result<DecodedImage> folder = PngDecoder::DecodeFile(dir.string());
  EXPECT_FALSE(folder) << "a folder is not a regular file";
  const std::vector<std::uint8_t> good = SmallPng();
  {
    // The inner scope closes the stream, so the bytes are on disk before they are read back.
    // Binary mode prevents newline translation, which would damage a PNG.
    std::ofstream out(dir / "small.png", std::ios::binary);
    out.write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
  }
  Result<DecodedImage> read = PngDecoder::DecodeFile((dir / "small.png").string());
  ASSERT_TRUE(read) << read.Error();
  EXPECT_EQ(read->width, 8);
  // Four bytes per pixel, although the file was encoded from three.
  EXPECT_EQ(read->rgba.size(), 8u * 8u * 4u);
  std::filesystem::remove_all(dir);
}

}  // namespace
