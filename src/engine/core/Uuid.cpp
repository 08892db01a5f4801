#include "engine/core/Uuid.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#if defined(__linux__) || defined(__ANDROID__)
#include <sys/random.h>
#endif

namespace engine {
namespace {

// Fills `out` from the kernel's random source; false when it could not.
bool SystemRandom(uint8_t* out, size_t size) {
#if defined(__linux__) || defined(__ANDROID__)
  size_t done = 0;
  while (done < size) {
    const ssize_t got = ::getrandom(out + done, size - done, 0);
    if (got > 0) {
      done += static_cast<size_t>(got);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    break;  // no getrandom (old kernel): try the device below
  }
  if (done == size) return true;
#endif
  std::FILE* device = std::fopen("/dev/urandom", "rb");
  if (!device) return false;
  const size_t read = std::fread(out, 1, size, device);
  std::fclose(device);
  return read == size;
}

}  // namespace

std::array<uint8_t, 16> Uuid::NewV4Bytes() {
  std::array<uint8_t, 16> bytes{};
  if (!SystemRandom(bytes.data(), bytes.size())) {
    // Never expected on a phone or a Linux host; an id that repeats would be
    // worse than one from a weaker source, so mix the clock in and say so.
    Log::Error("the system random source is unavailable; identifiers come from the clock");
    uint64_t state = static_cast<uint64_t>(std::time(nullptr)) ^ reinterpret_cast<uintptr_t>(&bytes) ^
                     static_cast<uint64_t>(std::clock());
    for (uint8_t& byte : bytes) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      byte = static_cast<uint8_t>(state >> 24);
    }
  }
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0Fu) | 0x40u);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3Fu) | 0x80u);  // variant 10xx
  return bytes;
}

std::string Uuid::Format(const std::array<uint8_t, 16>& bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0Fu]);
  }
  return text;
}

std::string Uuid::NewV4() { return Format(NewV4Bytes()); }

bool Uuid::IsV4(const std::string& text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return false;
      continue;
    }
    const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return false;
  }
  if (text[14] != '4') return false;
  const char variant = text[19];
  return variant == '8' || variant == '9' || variant == 'a' || variant == 'b' || variant == 'A' || variant == 'B';
}

}  // namespace engine
