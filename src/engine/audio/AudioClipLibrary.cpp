/*
 * Parses a JSON clip list and owns the resulting clips. A load builds its clips in a local list
 * and appends them after the last entry has passed, so an error partway adds nothing. Loads add to
 * what is already there, and names must be unique across them. Lookup is a linear search by name.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace engine {

bool AudioClipLibrary::LoadFromJson(const std::string& text, const std::string& sourceName, std::string& error) {
  using nlohmann::json;
  error.clear();
  Result<json> parsed = ParseJsonSafely<json>(text, sourceName);
  if (!parsed) {
    error = parsed.Error();
    return false;
  }
  const json& root = *parsed;
  if (!root.is_object()) {
    error = sourceName + ": not a JSON object";
    return false;
  }
  if (!root.contains("clips") || !root["clips"].is_array()) {
    error = sourceName + ".clips: expected an array";
    return false;
  }
  // Staging list: an early return below destroys these clips and leaves clips_ as it was.
  std::vector<std::unique_ptr<AudioClip>> loaded;
  std::unordered_set<std::string> names;
  // Seeded with the names already owned, so loading the same non-empty list twice fails at its
  // first clip.
  for (const auto& existing : clips_) names.insert(existing->GetName());
  const json& list = root["clips"];
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string path = sourceName + ".clips[" + std::to_string(i) + "]";
    const json& c = list[i];
    if (!c.is_object()) {
      error = path + ": expected an object";
      return false;
    }
    if (!c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty()) {
      error = path + ".name: expected a non-empty string";
      return false;
    }
    const std::string name = c["name"].get<std::string>();
    // insert reports false for a name already in the set, whether it came from this list or from
    // an earlier load.
    if (!names.insert(name).second) {
      error = path + ".name: duplicate clip '" + name + "'";
      return false;
    }
    float length = 0.0f;
    // Written as a negated comparison so that NaN is refused along with 0 and negative lengths.
    if (!c.contains("length") || !JsonToFloat(c["length"], length) || !(length > 0.0f)) {
      error = path + ".length: expected seconds above 0";
      return false;
    }
    int frequency = 44100;
    int channels = 2;
    if (c.contains("frequency")) {
      if (!JsonToInteger(c["frequency"], frequency) || frequency <= 0) {
        error = path + ".frequency: expected a positive integer";
        return false;
      }
    }
    if (c.contains("channels")) {
      if (!JsonToInteger(c["channels"], channels) || channels < 1 || channels > 8) {
        error = path + ".channels: expected 1 to 8";
        return false;
      }
    }
    loaded.push_back(std::make_unique<AudioClip>(name, length, frequency, channels));
  }
  // Moving the unique_ptrs leaves the clips at their addresses, so pointers handed out by Find
  // stay valid when the vector grows.
  for (auto& clip : loaded) clips_.push_back(std::move(clip));
  return true;
}

// The path doubles as the source name, so parse errors point at the file.
bool AudioClipLibrary::LoadFromFile(const std::string& path, std::string& error) {
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) {
    error = text.Error();
    return false;
  }
  return LoadFromJson(*text, path, error);
}

// The first match in insertion order wins. This matters because Add, unlike LoadFromJson, does not
// check for a name already in use.
AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->GetName() == name) return clip.get();
  }
  return nullptr;
}

// Takes ownership and returns a plain pointer that stays valid as long as the library keeps the
// clip. Null is ignored and returned as null.
AudioClip* AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  clips_.push_back(std::move(clip));
  return clips_.back().get();
}

}  // namespace engine
