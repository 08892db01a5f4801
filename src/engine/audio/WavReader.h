#pragma once
// Reads a RIFF/WAVE file: integer PCM (8, 16, 24 or 32 bits) or 32/64-bit
// float, 1 to 8 channels. Anything else, and any chunk that runs past the end
// of the bytes, is an error naming the source and what is wrong; nothing
// here throws or reads outside the bytes it was given.

#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WavReader {
 public:
  struct Format {
    int frequency = 0;
    int channels = 0;
    int bitsPerSample = 0;
    bool floatSamples = false;
    std::int64_t frames = 0;  // samples per channel
    float LengthSeconds() const {
      return frequency > 0 ? static_cast<float>(static_cast<double>(frames) / frequency) : 0.0f;
    }
  };

  // Files larger than this are refused before they are read.
  static constexpr size_t kMaxBytes = size_t{64} << 20;

  // The format and length; when `samples` is given it is filled with the
  // interleaved samples as floats in [-1, 1].
  static Result<Format> Read(std::string_view bytes, const std::string& sourceName,
                             std::vector<float>* samples = nullptr);
  // A regular file of at most kMaxBytes; `displayName` is used in messages.
  static Result<Format> ReadFile(const std::filesystem::path& path, const std::string& displayName,
                                 std::vector<float>* samples = nullptr);
};

}  // namespace engine
