#pragma once
// Reading one content file as JSON, with errors that name the file and,
// for a syntax error, the place in it; and listing the files of a content folder.

#include "engine/core/serialization/Json.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// `displayName` is the name used in messages (the content-relative path).
bool ReadJsonFile(const std::string& path, const std::string& displayName, Json& out, std::string& error);
bool ParseJsonText(const std::string& text, const std::string& displayName, Json& out, std::string& error);
// Ids of every .json file below `folder` (path without extension, '/'-separated,
// after `prefix`), sorted; empty when the folder does not exist.
std::vector<std::string> ListContentIds(const std::filesystem::path& folder, const std::string& prefix = {});
// True when `id` names a file inside its content folder: relative, '/'-separated
// names, none empty, "." or "..". An id read from a file is checked before it
// becomes a path, so no content can reach a file outside the content folders.
bool IsContentId(const std::string& id);

}  // namespace engine
