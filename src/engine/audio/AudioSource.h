#pragma once
// A positional sound source. Play starts its clip from the beginning;
// PlayOneShot adds an independent voice of another clip on top. Playback
// time runs in real (unscaled) time times the pitch, advanced by AudioSystem
// after Update: a non-looping clip ends at its length, a looping one wraps.
// Disabling the source (or its object) stops everything it plays.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioVoiceEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <cstdint>
#include <unordered_set>
#include <string>
#include <vector>

namespace engine {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Component {
 public:
  static void Describe(TypeBuilder<AudioSource>& type);
  void OnEnable() override;
  void OnDisable() override;

  void Play();
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.0f);
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // The clip or any one-shot is sounding (paused voices do not count).
  bool IsPlaying() const;
  bool IsPaused() const { return paused_; }
  // Seconds into the clip; setting clamps to [0, clip length].
  float GetTime() const { return time_; }
  void SetTime(float seconds);
  size_t OneShotCount() const { return oneShots_.size(); }

  // volume × mixer gain × distance gain × listener volume; 0 when muted.
  float GetEffectiveVolume(float volumeScale = 1.0f) const;
  // 1 inside minDistance; beyond it by rolloff, blended with 1 by spatialBlend.
  float DistanceGain() const;

  // Advances playback; called by AudioSystem with the unscaled frame delta.
  void Advance(float deltaTime);

  Ref<AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  float spatialBlend = 0.0f;  // 0: 2D, 1: fully positional
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
  bool playOnAwake = true;
  bool mute = false;
  Ref<AudioMixerGroup> outputAudioMixerGroup;

 private:
  struct OneShot {
    Ref<AudioClip> clip;
    float volumeScale = 1.0f;
    float time = 0.0f;
    std::uint64_t voice = 0;
  };
  void Emit(AudioVoiceEventKind kind, std::uint64_t voice, const AudioClip* which, bool oneShot, float volumeScale);
  bool CanPlay(const char* operation);
  void WarnOnce(const std::string& key, const std::string& text);
  float Pitch() const;

  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0.0f;
  std::uint64_t voice_ = 0;
  std::vector<OneShot> oneShots_;
  bool registered_ = false;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
