#pragma once
// One bus of an AudioMixer: sources route into it, it routes into its parent.

#include "engine/core/Object.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Object {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, int parent) : mixer_(&mixer), parent_(parent) {
    SetName(std::move(name));
  }
  // The mixer owns its groups, so the group never outlives it.
  AudioMixer& GetAudioMixer() const { return *mixer_; }
  // Index of the parent group in the mixer, -1 for the master.
  int GetParentIndex() const { return parent_; }

 private:
  friend class AudioMixer;
  AudioMixer* mixer_;
  int parent_ = -1;
  float volumeDb_ = 0.0f;
  float defaultVolumeDb_ = 0.0f;
};

}  // namespace engine
