#include "engine/audio/AudioClipLibrary.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <unordered_set>

namespace engine {

bool AudioClipLibrary::LoadFromJson(const std::string& text, const std::string& sourceName, std::string& error) {
  using nlohmann::json;
  error.clear();
  const json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = sourceName + ": not a JSON object";
    return false;
  }
  if (!root.contains("clips") || !root["clips"].is_array()) {
    error = sourceName + ".clips: expected an array";
    return false;
  }
  std::vector<std::unique_ptr<AudioClip>> loaded;
  std::unordered_set<std::string> names;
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
    if (!names.insert(name).second) {
      error = path + ".name: duplicate clip '" + name + "'";
      return false;
    }
    if (!c.contains("length") || !c["length"].is_number() || !(c["length"].get<double>() > 0.0)) {
      error = path + ".length: expected seconds above 0";
      return false;
    }
    int frequency = 44100;
    int channels = 2;
    if (c.contains("frequency")) {
      if (!c["frequency"].is_number_integer() || c["frequency"].get<int>() <= 0) {
        error = path + ".frequency: expected a positive integer";
        return false;
      }
      frequency = c["frequency"].get<int>();
    }
    if (c.contains("channels")) {
      if (!c["channels"].is_number_integer() || c["channels"].get<int>() < 1 || c["channels"].get<int>() > 8) {
        error = path + ".channels: expected 1 to 8";
        return false;
      }
      channels = c["channels"].get<int>();
    }
    loaded.push_back(std::make_unique<AudioClip>(name, c["length"].get<float>(), frequency, channels));
  }
  for (auto& clip : loaded) clips_.push_back(std::move(clip));
  return true;
}

bool AudioClipLibrary::LoadFromFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadFromJson(text.str(), path, error);
}

AudioClip* AudioClipLibrary::Find(std::string_view name) const {
  for (const auto& clip : clips_) {
    if (clip->GetName() == name) return clip.get();
  }
  return nullptr;
}

AudioClip* AudioClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  clips_.push_back(std::move(clip));
  return clips_.back().get();
}

}  // namespace engine
