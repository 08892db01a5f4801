#pragma once
// A sound asset as the game sees it: name, length, sample rate, channels.
// Headless runs hold no samples. As an asset file (named by its id):
//   {"type": "AudioClip", "fields": {"length": 0.42, "frequency": 44100, "channels": 2}}
// or, taking all three from a WAVE file below the assets folder:
//   {"type": "AudioClip", "fields": {"wavFile": "sound/footstep_grass_1.wav"}}

#include "engine/audio/AudioTypes.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip : public DataAsset {
 public:
  static void Describe(TypeBuilder<AudioClip>& type);
  // A silent one-second stereo clip until its fields are read.
  AudioClip() : AudioClip(std::string(), 1.0f) {}
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);
  // Like the platform's clip constructor: length given in samples per channel.
  static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  float GetLength() const { return length_; }
  int GetFrequency() const { return frequency_; }
  int GetChannels() const { return channels_; }
  int GetSamples() const;
  // The WAVE file the clip was read from, below the assets folder; empty when
  // its numbers were written in the asset itself.
  const std::string& GetWavFile() const { return wavFile_; }

 private:
  float length_ = 0.0f;
  int frequency_ = 44100;
  int channels_ = 2;
  std::string wavFile_;
};

}  // namespace engine
