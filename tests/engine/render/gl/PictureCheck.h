#pragma once
// Compares a drawn picture with a reference PNG kept beside the tests. A
// channel may differ by kChannelTolerance anywhere (driver updates shift
// shading a little); at most kOffPixelShare of the pixels may differ more
// (edges move by a pixel). RENDER_UPDATE_REFERENCES=1 in the environment
// writes the references instead of comparing. A mismatch leaves the drawn
// picture next to the test binary as <name>.actual.png.

#include "engine/render/PngDecoder.h"
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#ifndef RENDER_REFERENCE_DIR
#define RENDER_REFERENCE_DIR "references"
#endif

namespace picturetest {

constexpr int kChannelTolerance = 24;
constexpr double kOffPixelShare = 0.01;

inline bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Pixels differing by more than the tolerance, as a share of all; -1 when the sizes differ.
inline double OffShare(const engine::Texture2D& a, const engine::Texture2D& b) {
  if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return -1.0;
  const auto& pa = a.GetRawTextureData();
  const auto& pb = b.GetRawTextureData();
  size_t off = 0;
  for (size_t i = 0; i + 2 < pa.size(); i += 3) {
    for (int k = 0; k < 3; ++k) {
      if (std::abs(int(pa[i + k]) - int(pb[i + k])) > kChannelTolerance) {
        ++off;
        break;
      }
    }
  }
  return static_cast<double>(off) / static_cast<double>(pa.size() / 3);
}

inline std::shared_ptr<engine::Texture2D> FromPng(const engine::DecodedImage& png) {
  auto image = engine::Texture2D::Make(png.width, png.height);
  for (int y = 0; y < png.height; ++y) {
    for (int x = 0; x < png.width; ++x) {
      const size_t i = (static_cast<size_t>(png.height - 1 - y) * png.width + x) * 4;
      image->SetPixel(x, y, {png.rgba[i], png.rgba[i + 1], png.rgba[i + 2], 255});
    }
  }
  return image;
}

inline void ExpectMatchesReference(const engine::Texture2D& picture, const std::string& name) {
  const std::string path = std::string(RENDER_REFERENCE_DIR) + "/" + name + ".png";
  const char* update = std::getenv("RENDER_UPDATE_REFERENCES");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(WriteBytes(path, picture.EncodeToPNG())) << path;
    return;
  }
  engine::Result<engine::DecodedImage> reference = engine::PngDecoder::DecodeFile(path);
  ASSERT_TRUE(reference) << reference.Error() << " (run with RENDER_UPDATE_REFERENCES=1 to make it)";
  const double off = OffShare(picture, *FromPng(*reference));
  if (off < 0.0 || off > kOffPixelShare) WriteBytes(name + ".actual.png", picture.EncodeToPNG());
  EXPECT_GE(off, 0.0) << name << ": the picture's size differs from the reference's";
  EXPECT_LE(off, kOffPixelShare) << name << ": " << off * 100.0 << "% of the pixels differ from " << path
                                 << "; the drawn picture is in " << name << ".actual.png";
}

}  // namespace picturetest
