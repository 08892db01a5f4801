/*
 * Loads a tree of volume groups from JSON and computes the gain a group applies. Groups live in
 * one vector and refer to their parent by index, and exposed parameters map a name to such an
 * index. A parent must be listed before its children, so walking up the indices always ends at the
 * master. Loading builds both containers aside and swaps them in together, which keeps the indices
 * valid.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/serialization/TypeBuilder.h"
#include "engine/core/serialization/JsonText.h"
#include "engine/math/Mathf.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// Gives a mixer that has loaded nothing a master group at index 0.
AudioMixer::AudioMixer() { groups_.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", -1)); }

bool AudioMixer::LoadFromJson(const std::string& text, const std::string& sourceName, std::string& error) {
  Status loaded = Load(text, sourceName);
  error = loaded ? std::string() : loaded.Error();
  return loaded.Ok();
}

// Wraps LoadDocument: turns its path-style errors into the "field '...'" form and any standard
// exception into a failed Status.
Status AudioMixer::Load(const std::string& text, const std::string& sourceName) {
  Result<nlohmann::json> root = ParseJsonSafely<nlohmann::json>(text, sourceName);
  if (!root) return Status::Failure(root.Error());
  try {
    Status loaded = LoadDocument(*root, sourceName);
    if (loaded) return loaded;
    // "main.mixer.groups[1].parent: what" reads "main.mixer: field 'groups[1].parent': what".
    const std::string& raw = loaded.Error();
    // The search starts behind the source name, so a ": " inside that name is not taken for the
    // end of the field path.
    const size_t colon = raw.find(": ", sourceName.size());
    // Errors about the document as a whole, such as "main.mixer: not a JSON object", have no field
    // path and pass through as they are.
    if (raw.compare(0, sourceName.size() + 1, sourceName + ".") != 0 || colon == std::string::npos) return loaded;
    const size_t start = sourceName.size() + 1;
    return Status::Failure(sourceName + ": field '" + raw.substr(start, colon - start) + "': " + raw.substr(colon + 2));
  } catch (const std::exception& e) {
    return Status::Failure(sourceName + ": damaged: " + e.what());
  }
}

Status AudioMixer::LoadDocument(const nlohmann::json& root, const std::string& sourceName) {
  using nlohmann::json;
  if (!root.is_object()) return Status::Failure(sourceName + ": not a JSON object");
  std::vector<std::unique_ptr<AudioMixerGroup>> groups;
  std::map<std::string, Exposed, std::less<>> exposed;
  // Searches the groups parsed so far, not groups_, so names from the previous contents cannot
  // match.
  auto findGroup = [&](const std::string& name) -> int {
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i]->GetName() == name) return static_cast<int>(i);
    }
    return -1;
  };
  if (root.contains("groups")) {
    if (!root["groups"].is_array()) {
      return Status::Failure(sourceName + ".groups: expected an array");
    }
    const json& list = root["groups"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = sourceName + ".groups[" + std::to_string(i) + "]";
      const json& g = list[i];
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string()) {
        return Status::Failure(path + ".name: expected a string");
      }
      const std::string name = g["name"].get<std::string>();
      if (findGroup(name) >= 0) {
        return Status::Failure(path + ".name: duplicate group '" + name + "'");
      }
      // Without "parent" the first group becomes the root and later ones hang below it: Master,
      // Music, Sfx get -1, 0, 0.
      int parent = groups.empty() ? -1 : 0;
      if (g.contains("parent")) {
        // The group itself is not in the list yet, so it cannot be its own parent, and the first
        // group cannot name one at all. Each parent index is therefore smaller than its child's,
        // which rules out cycles.
        if (!g["parent"].is_string() || (parent = findGroup(g["parent"].get<std::string>())) < 0) {
          return Status::Failure(path + ".parent: expected the name of a group listed before it");
        }
      }
      float volume = 0.0f;
      if (g.contains("volume")) {
        if (!g["volume"].is_number()) {
          return Status::Failure(path + ".volume: expected decibels");
        }
        // Clamped as a double: a huge number must not overflow a float first.
        volume = static_cast<float>(std::clamp(g["volume"].get<double>(), double{kMinDb}, double{kMaxDb}));
      }
      auto group = std::make_unique<AudioMixerGroup>(*this, name, parent);
      // The default is kept beside the current volume so that ClearFloat can return to it.
      group->volumeDb_ = group->defaultVolumeDb_ = volume;
      groups.push_back(std::move(group));
    }
  }
  // A missing or empty list still yields a master, which "exposed" entries below can name.
  if (groups.empty()) groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", -1));
  if (root.contains("exposed")) {
    if (!root["exposed"].is_array()) {
      return Status::Failure(sourceName + ".exposed: expected an array");
    }
    const json& list = root["exposed"];
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string path = sourceName + ".exposed[" + std::to_string(i) + "]";
      const json& e = list[i];
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
        return Status::Failure(path + ".name: expected a non-empty string");
      }
      Exposed entry;
      // The name is resolved to an index once, here. Several parameters may drive the same group.
      if (!e.contains("group") || !e["group"].is_string() ||
          (entry.group = findGroup(e["group"].get<std::string>())) < 0) {
        return Status::Failure(path + ".group: expected the name of a group");
      }
      if (!exposed.emplace(e["name"].get<std::string>(), entry).second) {
        return Status::Failure(path + ".name: duplicate exposed parameter");
      }
    }
  }
  // Nothing in the mixer has changed up to this point. The assignments below destroy the old
  // groups, so plain pointers to them must be fetched again after a load.
  if (root.contains("name") && root["name"].is_string()) SetName(root["name"].get<std::string>());
  groups_ = std::move(groups);
  exposed_ = std::move(exposed);
  return Success();
}

bool AudioMixer::SetFloat(std::string_view name, float valueDb) {
  auto it = exposed_.find(name);
  // NaN is refused here, since it would otherwise spread into the gain of the group and its
  // children. Infinities are clamped like other values out of range.
  if (it == exposed_.end() || std::isnan(valueDb)) return false;
  groups_[static_cast<size_t>(it->second.group)]->volumeDb_ = Mathf::Clamp(valueDb, kMinDb, kMaxDb);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& valueDb) const {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) return false;
  valueDb = groups_[static_cast<size_t>(it->second.group)]->volumeDb_;
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  auto it = exposed_.find(name);
  if (it == exposed_.end()) return false;
  AudioMixerGroup& g = *groups_[static_cast<size_t>(it->second.group)];
  g.volumeDb_ = g.defaultVolumeDb_;
  return true;
}

// The names come out sorted, since the map is ordered.
std::vector<std::string> AudioMixer::GetExposedParameterNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : exposed_) names.push_back(name);
  return names;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : groups_) {
    if (g->GetName() == name) return g.get();
  }
  return nullptr;
}

// Builds the path from the leaf upwards, putting each parent in front: "Hits" becomes "Sfx/Hits",
// then "Master/Sfx/Hits".
std::string AudioMixer::PathOf(const AudioMixerGroup& group) const {
  std::string path = group.GetName();
  for (int p = group.parent_; p >= 0; p = groups_[static_cast<size_t>(p)]->parent_) {
    path = groups_[static_cast<size_t>(p)]->GetName() + "/" + path;
  }
  return path;
}

// A plain, case-sensitive substring test on the whole path, so "Sfx" also returns the groups below
// Sfx, and an empty string returns every group.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> out;
  for (const auto& g : groups_) {
    if (PathOf(*g).find(subPath) != std::string::npos) out.push_back(g.get());
  }
  return out;
}

// Decibels add up along the tree, so the linear gains multiply: -20 dB below a master at -20 dB
// gives 0.1 * 0.1 = 0.01. One group at kMinDb silences everything beneath it.
float AudioMixer::GetGroupGain(const AudioMixerGroup& group) const {
  float gain = DbToLinear(group.volumeDb_);
  for (int p = group.parent_; p >= 0; p = groups_[static_cast<size_t>(p)]->parent_) {
    gain *= DbToLinear(groups_[static_cast<size_t>(p)]->volumeDb_);
  }
  return gain;
}

float AudioMixer::DbToLinear(float db) {
  // The floor means true silence; the formula alone would still give 0.0001 at -80 dB.
  if (db <= kMinDb) return 0.0f;
  return std::pow(10.0f, Mathf::Min(db, kMaxDb) / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
  // Tested first because log10 has no finite result at 0 or below. Above that, 0.5 gives about -6
  // dB and 10 gives 20 dB.
  if (linear <= 0.0f) return kMinDb;
  return Mathf::Clamp(20.0f * std::log10(linear), kMinDb, kMaxDb);
}

void AudioMixer::Describe(TypeBuilder<AudioMixer>& type) {
  type.FieldWith(
      "definition",
      [](AudioMixer& mixer, const Json& value, LoadContext& ctx) {
        std::string error;
        // Turned back into text so that an asset's definition passes the same parsing and checks
        // as a standalone mixer document.
        if (mixer.LoadFromJson(value.dump(), ctx.File(), error)) return true;
        ctx.Error(error);
        return false;
      },
      // The parsed form is not written back: clones name the asset, they never copy it.
      [](const AudioMixer&, Json& out, WriteContext&) { out = Json::object(); });
}

}  // namespace engine
