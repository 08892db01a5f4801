#pragma once
// Owns the clips of a JSON clip list until the asset database takes over:
// {"clips": [{"name": "hit_1", "length": 0.42, "frequency": 44100, "channels": 2}, ...]}

#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClipLibrary {
 public:
  // Adds the listed clips. On any error nothing is added and `error` names
  // the source and the field.
  bool LoadFromJson(const std::string& text, const std::string& sourceName, std::string& error);
  bool LoadFromFile(const std::string& path, std::string& error);

  // Null when absent.
  AudioClip* Find(std::string_view name) const;
  AudioClip* Add(std::unique_ptr<AudioClip> clip);
  size_t Count() const { return clips_.size(); }
  const std::vector<std::unique_ptr<AudioClip>>& Clips() const { return clips_; }

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine
