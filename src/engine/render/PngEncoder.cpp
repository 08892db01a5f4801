#include "engine/render/PngEncoder.h"

#include "engine/core/Log.h"
#include "engine/render/Checksum.h"

#include <algorithm>

namespace engine {

namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// Appends a chunk's length and type; EndChunk adds the CRC over type and data.
size_t BeginChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::uint32_t length) {
  PutU32(out, length);
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  return start;
}

void EndChunk(std::vector<std::uint8_t>& out, size_t start) {
  PutU32(out, Checksum::Crc32(out.data() + start, out.size() - start));
}

constexpr size_t kMaxStoredBlock = 65535;

}  // namespace

std::vector<std::uint8_t> PngEncoder::Encode(int width, int height, int channels, const std::uint8_t* pixels,
                                             bool bottomUp) {
  if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) || !pixels) {
    Log::Error("PNG encode: bad image {}x{} with {} channels", width, height, channels);
    return {};
  }
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  const size_t rawSize = static_cast<size_t>(height) * (rowBytes + 1);  // filter byte per row
  const size_t blocks = (rawSize + kMaxStoredBlock - 1) / kMaxStoredBlock;
  const size_t zlibSize = 2 + rawSize + blocks * 5 + 4;
  if (zlibSize > 0x7FFFFFFFu) {
    Log::Error("PNG encode: image {}x{} is too large for one data chunk", width, height);
    return {};
  }

  std::vector<std::uint8_t> out;
  out.reserve(8 + 25 + 12 + zlibSize + 12);
  const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  out.insert(out.end(), signature, signature + 8);

  size_t chunk = BeginChunk(out, "IHDR", 13);
  PutU32(out, static_cast<std::uint32_t>(width));
  PutU32(out, static_cast<std::uint32_t>(height));
  out.push_back(8);                      // bit depth
  out.push_back(channels == 3 ? 2 : 6);  // colour type: RGB / RGBA
  out.push_back(0);                      // deflate
  out.push_back(0);                      // adaptive filtering (we use filter 0 throughout)
  out.push_back(0);                      // no interlace
  EndChunk(out, chunk);

  chunk = BeginChunk(out, "IDAT", static_cast<std::uint32_t>(zlibSize));
  out.push_back(0x78);  // deflate, 32 KiB window
  out.push_back(0x01);  // no dictionary, fastest; (0x7801 % 31 == 0)
  std::uint32_t adler = 1;
  size_t blockLeft = 0;
  size_t rawLeft = rawSize;
  auto put = [&](const std::uint8_t* data, size_t size) {
    adler = Checksum::Adler32(data, size, adler);
    while (size > 0) {
      if (blockLeft == 0) {
        blockLeft = std::min(rawLeft, kMaxStoredBlock);
        const bool last = rawLeft == blockLeft;
        out.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        const auto len = static_cast<std::uint16_t>(blockLeft);
        const auto nlen = static_cast<std::uint16_t>(~len);
        out.push_back(static_cast<std::uint8_t>(len));
        out.push_back(static_cast<std::uint8_t>(len >> 8));
        out.push_back(static_cast<std::uint8_t>(nlen));
        out.push_back(static_cast<std::uint8_t>(nlen >> 8));
      }
      const size_t n = std::min(size, blockLeft);
      out.insert(out.end(), data, data + n);
      data += n;
      size -= n;
      blockLeft -= n;
      rawLeft -= n;
    }
  };
  const std::uint8_t filterNone = 0;
  for (int y = 0; y < height; ++y) {
    const int row = bottomUp ? height - 1 - y : y;
    put(&filterNone, 1);
    put(pixels + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  PutU32(out, adler);
  EndChunk(out, chunk);

  chunk = BeginChunk(out, "IEND", 0);
  EndChunk(out, chunk);
  return out;
}

}  // namespace engine
