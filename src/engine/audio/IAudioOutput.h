#pragma once
// Where voices go: the desktop build plays them, headless runs record them.

#include "engine/audio/AudioVoiceEvent.h"

namespace engine {

class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  virtual void OnVoiceEvent(const AudioVoiceEvent& event) = 0;
};

}  // namespace engine
