#pragma once
// Reading one content file as JSON, with errors that name the file and,
// for a syntax error, the place in it.

#include "engine/core/serialization/Json.h"

#include <string>

namespace engine {

// `displayName` is the name used in messages (the content-relative path).
bool ReadJsonFile(const std::string& path, const std::string& displayName, Json& out, std::string& error);
bool ParseJsonText(const std::string& text, const std::string& displayName, Json& out, std::string& error);

}  // namespace engine
