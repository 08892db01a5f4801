/*
 * Turns a content file into a JSON value and maps between content ids and files. ReadJsonFile
 * reads the text and hands it to ParseJsonText; both report failure through `error` and leave
 * `out` alone. ListContentIds produces ids from a folder, while IsContentId checks an id before it
 * is made into a path.
 */
#include "engine/core/serialization/ContentFile.h"

#include "engine/core/serialization/JsonText.h"

#include <algorithm>

namespace engine {

bool ReadJsonFile(const std::string& path, const std::string& displayName, Json& out, std::string& error) {
  Result<std::string> text = ReadRegularFile(path, displayName);
  if (!text) {
    error = text.Error();
    return false;
  }
  return ParseJsonText(*text, displayName, out, error);
}

bool ParseJsonText(const std::string& text, const std::string& displayName, Json& out, std::string& error) {
  Result<Json> parsed = ParseJsonSafely<Json>(text, displayName);
  if (!parsed) {
    error = parsed.Error();
    return false;
  }
  out = std::move(parsed).Value();
  return true;
}

bool IsContentId(const std::string& id) {
  if (id.empty()) return false;
  size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for "a/" the second pass starts at 2, the
  // size, and finds an empty part.
  while (start <= id.size()) {
    const size_t end = std::min(id.find('/', start), id.size());
    const std::string_view part(id.data() + start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos ||
        part.find('\0') != std::string_view::npos) {
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::vector<std::string> ListContentIds(const std::filesystem::path& folder, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::vector<std::string> ids;
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return ids;
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path relative = fs::relative(it->path(), folder, ec);
    relative.replace_extension();
    ids.push_back(prefix + relative.generic_string());
  }
  // Directory iteration has no defined order; sorting makes the listing repeatable.
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace engine
