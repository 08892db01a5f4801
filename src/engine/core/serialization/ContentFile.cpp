#include "engine/core/serialization/ContentFile.h"

#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::string& path, const std::string& displayName, Json& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = displayName + ": file not found (" + path + ")";
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return ParseJsonText(buffer.str(), displayName, out, error);
}

bool ParseJsonText(const std::string& text, const std::string& displayName, Json& out, std::string& error) {
  try {
    out = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = displayName + ": not valid JSON: " + e.what();
    return false;
  }
  return true;
}

}  // namespace engine
