#pragma once
// Turning outside text into JSON without letting the text take the game down:
// nesting is limited before the parser sees it (the library recurses, and so
// does every writer of what it returns), every error of the library becomes an
// error text naming the file, and files are read only when they are regular
// files within a size cap (a FIFO or an endless device never blocks or fills
// memory).

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Far deeper than any of our data; far shallower than any stack.
inline constexpr size_t kMaxJsonDepth = 256;
// Content, settings and saves are all well below this.
inline constexpr size_t kMaxTextFileBytes = size_t{64} << 20;

// Empty when no array or object in `text` nests deeper than `maxDepth`; else
// where the limit was passed. Strings are skipped, so brackets inside them
// do not count.
std::string CheckJsonNesting(std::string_view text, size_t maxDepth = kMaxJsonDepth);

// The whole of a regular file, or why not (missing, not a regular file, too big,
// unreadable). `displayName` leads every error text.
Result<std::string> ReadRegularFile(const std::filesystem::path& path, const std::string& displayName,
                                    size_t maxBytes = kMaxTextFileBytes);

// Parses `text` as J (nlohmann::json or ordered_json). Never throws.
template <class J>
Result<J> ParseJsonSafely(std::string_view text, const std::string& displayName, size_t maxDepth = kMaxJsonDepth) {
  if (std::string nesting = CheckJsonNesting(text, maxDepth); !nesting.empty()) {
    return Result<J>::Failure(displayName + ": damaged: " + nesting);
  }
  try {
    return Result<J>(J::parse(text.begin(), text.end()));
  } catch (const std::exception& e) {
    return Result<J>::Failure(displayName + ": not valid JSON: " + e.what());
  }
}

// Narrowing a JSON number to what the game stores, refusing what would change
// on the way: a number beyond a float's range (it would become infinity) and
// an integer beyond its type (it would wrap). False for a non-number too.
template <class F, class J>
bool JsonToFloat(const J& value, F& out) {
  static_assert(std::is_floating_point_v<F>);
  if (!value.is_number()) return false;
  const double d = value.template get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) return false;
  out = static_cast<F>(d);
  return true;
}

template <class I, class J>
bool JsonToInteger(const J& value, I& out) {
  static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
  if (value.is_number_unsigned()) {
    const uint64_t u = value.template get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(u);
    return true;
  }
  if (value.is_number_integer()) {
    const int64_t s = value.template get<int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
          s > static_cast<int64_t>(std::numeric_limits<I>::max())) {
        return false;
      }
    } else {
      if (s < 0 || static_cast<uint64_t>(s) > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    }
    out = static_cast<I>(s);
    return true;
  }
  return false;
}

}  // namespace engine
