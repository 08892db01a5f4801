#pragma once
// A sound asset as the game sees it: name, length, sample rate, channels.
// Headless runs hold no samples.

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace engine {

class AudioClip : public Object {
 public:
  AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 2);
  // Like the platform's clip constructor: length given in samples per channel.
  static std::unique_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency);

  float GetLength() const { return length_; }
  int GetFrequency() const { return frequency_; }
  int GetChannels() const { return channels_; }
  int GetSamples() const;

 private:
  float length_ = 0.0f;
  int frequency_ = 44100;
  int channels_ = 2;
};

}  // namespace engine
