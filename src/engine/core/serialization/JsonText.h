#pragma once
// Turning outside text into JSON without letting the text take the game down:
// nesting is limited before the parser sees it (the library recurses, and so
// does every writer of what it returns), every error of the library becomes an
// error text naming the file, and files are read only when they are regular
// files within a size cap (a FIFO or an endless device never blocks or fills
// memory).

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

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

}  // namespace engine
