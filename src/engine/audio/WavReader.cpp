/*
 * Turns the bytes of a WAVE file into a Format and, on request, float samples. ReadFile loads the
 * bytes under a size limit and passes them to Read, which walks the chunks in file order, takes
 * the layout from 'fmt ' and finishes at the first 'data' chunk. Read checks lengths before the
 * helpers index into the bytes, since U16, U32, ChunkName and SampleAt do no range checks
 * themselves.
 */
#include "engine/audio/WavReader.h"

#include "engine/core/serialization/JsonText.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kFloat = 3;
constexpr std::uint16_t kExtensible = 0xFFFE;

// Little-endian reads from bytes already known to be in range.
std::uint32_t U32(std::string_view b, size_t at) {
  // Going through unsigned char keeps a byte of 0x80 or more from turning negative and filling the
  // higher bits. Bytes 44 AC 00 00 give 0x0000AC44, or 44100.
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(std::string_view b, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// Float files may hold anything: out-of-scale values clip, NaN is silence.
float Sane(float v) {
  // NaN needs its own test: both comparisons below are false for it, so it would pass through
  // unchanged.
  if (std::isnan(v)) return 0.0f;
  return v < -1.0f ? -1.0f : v > 1.0f ? 1.0f : v;
}

float SampleAt(std::string_view b, size_t at, const WavReader::Format& f) {
  if (f.floatSamples) {
    if (f.bitsPerSample == 32) {
      const std::uint32_t bits = U32(b, at);
      float v = 0.0f;
      std::memcpy(&v, &bits, sizeof v);
      return Sane(v);
    }
    const std::uint64_t bits = static_cast<std::uint64_t>(U32(b, at)) | static_cast<std::uint64_t>(U32(b, at + 4))
                                                                            << 32;
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    // The clamp runs in double because narrowing a value beyond float's range, such as 1e300, is
    // undefined.
    return Sane(static_cast<float>(std::isnan(v) ? 0.0 : v < -1.0 ? -1.0 : v > 1.0 ? 1.0 : v));
  }
  switch (f.bitsPerSample) {
    case 8:  // unsigned, centred on 128
      // 0 gives -1, 128 gives 0 and 255 gives about 0.992.
      return (static_cast<float>(static_cast<unsigned char>(b[at])) - 128.0f) / 128.0f;
    case 16:
      return static_cast<float>(static_cast<std::int16_t>(U16(b, at))) / 32768.0f;
    case 24: {
      std::uint32_t raw = static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
                          static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16;
      // For example 0xFFFFFF becomes 0xFFFFFFFF, which reads as -1 instead of 16777215.
      if (raw & 0x800000u) raw |= 0xFF000000u;  // sign-extend
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 8388608.0);
    }
    default:
      // Only 32-bit PCM gets here, as Read admits no other depth. Dividing in double keeps all 32
      // bits until the single rounding to float.
      return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(b, at))) / 2147483648.0);
  }
}

std::string ChunkName(std::string_view b, size_t at) {
  std::string name;
  for (size_t i = 0; i < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(b[at + i]);
    // Unprintable bytes become '?' so the id can go into an error message. This cannot create a
    // false match, since neither 'fmt ' nor 'data' contains a '?'.
    name += (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '?';
  }
  return name;
}

}  // namespace

Result<WavReader::Format> WavReader::Read(std::string_view b, const std::string& source, std::vector<float>* samples) {
  using R = Result<Format>;
  // The size test comes first because substr throws when its start lies past the end.
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") {
    return R::Failure(source + ": not a WAVE file (no RIFF/WAVE header)");
  }
  Format format;
  bool haveFormat = false;
  size_t at = 12;
  // Fewer than 8 leftover bytes cannot hold a chunk header and are ignored. The loop also ends
  // here if a missing pad byte put the position one past the end.
  while (at + 8 <= b.size()) {
    const std::string id = ChunkName(b, at);
    const std::uint64_t size = U32(b, at + 4);
    const size_t body = at + 8;
    // Comparing with the bytes left avoids an overflowing sum; the loop condition guarantees that
    // body is at most b.size().
    if (size > b.size() - body) {
      return R::Failure(source + ": chunk '" + id + "' at byte " + std::to_string(at) +
                        " runs past the end of the file");
    }
    if (id == "fmt ") {
      if (size < 16)
        return R::Failure(source + ": chunk 'fmt ' is " + std::to_string(size) + " bytes, at least 16 expected");
      std::uint16_t tag = U16(b, body);
      const int channels = U16(b, body + 2);
      const std::uint32_t rate = U32(b, body + 4);
      const int blockAlign = U16(b, body + 12);
      const int bits = U16(b, body + 14);
      if (tag == kExtensible) {
        if (size < 40) return R::Failure(source + ": an extensible 'fmt ' chunk must hold 40 bytes");
        tag = U16(b, body + 24);  // the sub-format's leading code
      }
      if (tag != kPcm && tag != kFloat) {
        return R::Failure(source + ": sample format " + std::to_string(tag) + " is not supported (PCM or float only)");
      }
      const bool isFloat = tag == kFloat;
      const bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      if (!bitsOk) return R::Failure(source + ": " + std::to_string(bits) + " bits per sample is not supported");
      if (channels < 1 || channels > 8) {
        return R::Failure(source + ": a channel count of " + std::to_string(channels) + " is out of range (1 to 8)");
      }
      if (rate < 1 || rate > 1000000) {
        return R::Failure(source + ": a sample rate of " + std::to_string(rate) + " Hz is out of range");
      }
      // SampleAt is called at evenly spaced offsets, so frames must be tightly packed: 2 channels
      // of 16 bits need a block of exactly 4 bytes.
      if (blockAlign != channels * bits / 8) {
        return R::Failure(source + ": block size " + std::to_string(blockAlign) + " does not match " +
                          std::to_string(channels) + " channels of " + std::to_string(bits) + " bits");
      }
      format.frequency = static_cast<int>(rate);
      format.channels = channels;
      format.bitsPerSample = bits;
      format.floatSamples = isFloat;
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) return R::Failure(source + ": the 'data' chunk comes before the 'fmt ' chunk");
      // Never zero, because the 'fmt ' checks demand at least one channel of at least 8 bits.
      const std::uint64_t block = static_cast<std::uint64_t>(format.channels) * format.bitsPerSample / 8;
      if (size % block != 0) {
        return R::Failure(source + ": the sample data (" + std::to_string(size) + " bytes) ends inside a frame of " +
                          std::to_string(block) + " bytes");
      }
      format.frames = static_cast<std::int64_t>(size / block);
      if (format.frames == 0) return R::Failure(source + ": the file holds no samples");
      if (format.LengthSeconds() > 86400.0f) return R::Failure(source + ": longer than a day");
      // The vector is touched only after every check has passed, so a failed Read leaves the
      // caller's contents as they were.
      if (samples) {
        const size_t count = static_cast<size_t>(format.frames) * static_cast<size_t>(format.channels);
        const size_t step = static_cast<size_t>(format.bitsPerSample / 8);
        samples->resize(count);
        for (size_t i = 0; i < count; ++i) (*samples)[i] = SampleAt(b, body + i * step, format);
      }
      return R(format);
    }
    // A chunk of 5 bytes moves the position by 6. Chunks with other ids are skipped this way too.
    at = body + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to an even length
  }
  return R::Failure(source + (haveFormat ? ": no 'data' chunk" : ": no 'fmt ' chunk"));
}

Result<WavReader::Format> WavReader::ReadFile(const std::filesystem::path& path, const std::string& displayName,
                                              std::vector<float>* samples) {
  Result<std::string> bytes = ReadRegularFile(path, displayName, kMaxBytes);
  if (!bytes) return Result<Format>::Failure(bytes.Error());
  return Read(*bytes, displayName, samples);
}

}  // namespace engine
