#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds, int frequency, int channels)
    : length_(lengthSeconds > 0.0f ? lengthSeconds : 0.0f),
      frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1) {
  SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency) {
  const int rate = frequency > 0 ? frequency : 44100;
  const float length = lengthSamples > 0 ? static_cast<float>(lengthSamples) / static_cast<float>(rate) : 0.0f;
  return std::make_unique<AudioClip>(std::move(name), length, rate, channels);
}

int AudioClip::GetSamples() const {
  return static_cast<int>(std::lround(static_cast<double>(length_) * static_cast<double>(frequency_)));
}

}  // namespace engine
