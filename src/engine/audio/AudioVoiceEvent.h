#pragma once
// What an audio output is told about one voice (a source's clip, or one of
// its one-shots).

#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>

namespace engine {

enum class AudioVoiceEventKind { Started, Stopped, Finished, Paused, Resumed };

struct AudioVoiceEvent {
  AudioVoiceEventKind kind = AudioVoiceEventKind::Started;
  std::uint64_t voice = 0;  // unique per played voice
  std::string objectName;
  std::string clipName;
  bool oneShot = false;
  bool loop = false;
  float volume = 1.0f;  // effective: mute, volume scale, mixer and distance applied
  float pitch = 1.0f;
  Vector3 position;
  double time = 0.0;  // unscaled seconds since the world started
};

}  // namespace engine
