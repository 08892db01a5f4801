#pragma once
// A mixer asset: a tree of groups with a volume each (decibels) and named,
// exposed parameters that drive group volumes from code. Values are clamped
// to [-80, 20] dB; -80 dB is silence.
//
// JSON: {"name": "Main", "groups": [{"name": "Master"},
//        {"name": "Music", "parent": "Master", "volume": 0}],
//        "exposed": [{"name": "music", "group": "Music"}]}
// The first group is the master; a group without "parent" routes into it.
// As an asset file: {"type": "AudioMixer", "fields": {"definition": <that JSON>}};
// a source names one of its groups as {"asset": "<mixer id>", "group": "Music"}.

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Result.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer : public DataAsset {
 public:
  static void Describe(TypeBuilder<AudioMixer>& type);
  static constexpr float kMinDb = -80.0f;
  static constexpr float kMaxDb = 20.0f;

  AudioMixer();

  // Replaces the mixer's contents; on error (naming the source and the field)
  // it is left unchanged. Never throws.
  Status Load(const std::string& text, const std::string& sourceName);
  // The same for the asset's field reader, which reports through its context.
  bool LoadFromJson(const std::string& text, const std::string& sourceName, std::string& error);

  // Exposed parameters. False (and nothing changes) for a name the mixer does not expose.
  bool SetFloat(std::string_view name, float valueDb);
  bool GetFloat(std::string_view name, float& valueDb) const;
  // Back to the value the data gave; false for an unknown name.
  bool ClearFloat(std::string_view name);
  std::vector<std::string> GetExposedParameterNames() const;

  AudioMixerGroup* GetMasterGroup() const { return groups_.empty() ? nullptr : groups_[0].get(); }
  AudioMixerGroup* FindGroup(std::string_view name) const;
  // Groups whose name or "Parent/Child" path contains `subPath`.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }
  // The group's own volume.
  float GetGroupVolumeDb(const AudioMixerGroup& group) const { return group.volumeDb_; }
  // Product of the group's and its parents' gains, 0..10.
  float GetGroupGain(const AudioMixerGroup& group) const;

  static float DbToLinear(float db);
  static float LinearToDb(float linear);

 private:
  Status LoadDocument(const nlohmann::json& root, const std::string& sourceName);
  struct Exposed {
    int group = -1;
  };
  std::string PathOf(const AudioMixerGroup& group) const;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::map<std::string, Exposed, std::less<>> exposed_;
};

}  // namespace engine
