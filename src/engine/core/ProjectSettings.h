#pragma once
// Project-wide names: the 32 layer names and the tag list. Loaded from
// content/settings/project.json at start; defaults give the built-in names.

#include <array>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
 public:
  static ProjectSettings& Get();

  // Resets to the built-in layers (Default, TransparentFX, Ignore Raycast, -, Water, UI) and tags.
  void Reset();
  // Reads {"layers": {"6": "Player", ...}, "tags": [...]}; errors name the file and field.
  bool LoadFromFile(const std::string& path, std::string& error);
  bool LoadFromJsonText(const std::string& text, const std::string& sourceName, std::string& error);

  const std::string& LayerName(int layer) const;
  int LayerByName(const std::string& name) const;
  void SetLayerName(int layer, std::string name);
  bool IsTagDefined(const std::string& tag) const;
  void AddTag(const std::string& tag);
  const std::vector<std::string>& Tags() const { return tags_; }

 private:
  ProjectSettings() { Reset(); }
  std::array<std::string, 32> layers_;
  std::vector<std::string> tags_;
};

}  // namespace engine
