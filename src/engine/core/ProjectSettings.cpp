/*
 * Keeps the layer names and tag list in one shared instance that starts with built-in defaults.
 * Loading a JSON text lays its entries over the current values: named layers are replaced, new
 * tags are appended and the rest stays. The result is committed only once the whole text has
 * passed its checks.
 */
#include "engine/core/ProjectSettings.h"

#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

ProjectSettings& ProjectSettings::Get() {
  static ProjectSettings settings;
  return settings;
}

void ProjectSettings::Reset() {
  // Blanks every slot first; those not named below, such as 3, stay empty and count as unnamed.
  layers_ = {};
  layers_[0] = "Default";
  layers_[1] = "TransparentFX";
  layers_[2] = "Ignore Raycast";
  layers_[4] = "Water";
  layers_[5] = "UI";
  tags_ = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

bool ProjectSettings::LoadFromFile(const std::string& path, std::string& error) {
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) {
    error = text.Error();
    return false;
  }
  return LoadFromJsonText(*text, path, error);
}

bool ProjectSettings::LoadFromJsonText(const std::string& text, const std::string& sourceName, std::string& error) {
  Result<nlohmann::json> parsed = ParseJsonSafely<nlohmann::json>(text, sourceName);
  if (!parsed) {
    error = parsed.Error();
    return false;
  }
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) {
    error = sourceName + ": not a JSON object";
    return false;
  }
  // Work on copies, so an error halfway through leaves the live settings unchanged.
  std::array<std::string, 32> layers = layers_;
  std::vector<std::string> tags = tags_;
  if (root.contains("layers")) {
    const auto& node = root["layers"];
    if (!node.is_object()) {
      error = sourceName + ": 'layers' must be an object of layer number to name";
      return false;
    }
    for (const auto& [key, value] : node.items()) {
      int layer = -1;
      try {
        size_t used = 0;
        layer = std::stoi(key, &used);
        // stoi stops at the first non-digit, so "6x" parses as 6 with used = 1 against a size of
        // 2, and is rejected. Text without a leading number, or one too large for int, throws and
        // also ends as -1.
        if (used != key.size()) layer = -1;
      } catch (...) {
        layer = -1;
      }
      if (layer < 0 || layer > 31 || !value.is_string()) {
        error = sourceName + ": layers['" + key + "'] must map a number 0..31 to a name";
        return false;
      }
      layers[static_cast<size_t>(layer)] = value.get<std::string>();
    }
  }
  if (root.contains("tags")) {
    const auto& node = root["tags"];
    if (!node.is_array()) {
      error = sourceName + ": 'tags' must be a list of names";
      return false;
    }
    for (const auto& tag : node) {
      if (!tag.is_string()) {
        error = sourceName + ": every entry of 'tags' must be a name";
        return false;
      }
      // Searching the growing copy drops tags that repeat a current one or an earlier entry in the
      // same list.
      if (std::find(tags.begin(), tags.end(), tag.get<std::string>()) == tags.end())
        tags.push_back(tag.get<std::string>());
    }
  }
  layers_ = layers;
  tags_ = tags;
  return true;
}

const std::string& ProjectSettings::LayerName(int layer) const {
  // The return type is a reference, so an out-of-range layer needs a string that outlives the
  // call.
  static const std::string empty;
  return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : empty;
}

int ProjectSettings::LayerByName(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    // An empty name must not match, or it would find the first unnamed slot. When two layers share
    // a name, the lowest number wins.
    if (!name.empty() && layers_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

// Out-of-range layers are ignored; an empty name makes the layer unnamed again.
void ProjectSettings::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) layers_[static_cast<size_t>(layer)] = std::move(name);
}

bool ProjectSettings::IsTagDefined(const std::string& tag) const {
  return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

// Keeps tags unique and in the order they were added.
void ProjectSettings::AddTag(const std::string& tag) {
  if (!IsTagDefined(tag)) tags_.push_back(tag);
}

}  // namespace engine
