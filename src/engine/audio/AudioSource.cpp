#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <cmath>

namespace engine {

namespace {
AudioSystem& System() { return World::Current().GetOrAddSystem<AudioSystem>(); }
}  // namespace

void AudioSource::OnEnable() {
  if (!registered_) {
    System().Register(*this);
    registered_ = true;
  }
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::WarnOnce(const std::string& key, const std::string& text) {
  if (warned_.insert(key).second) Log::Warning("{}", text);
}

bool AudioSource::CanPlay(const char* operation) {
  if (!IsActiveAndEnabled()) {
    WarnOnce(std::string("inactive:") + operation,
             "AudioSource on '" + GetGameObject().GetName() + "': " + operation + " on a disabled source does nothing");
    return false;
  }
  return true;
}

float AudioSource::Pitch() const { return Mathf::Clamp(pitch, 0.0f, 3.0f); }

void AudioSource::Emit(AudioVoiceEventKind kind, std::uint64_t voice, const AudioClip* which, bool oneShot,
                       float volumeScale) {
  AudioVoiceEvent event;
  event.kind = kind;
  event.voice = voice;
  event.objectName = GetGameObject().GetName();
  event.clipName = which ? which->GetName() : std::string();
  event.oneShot = oneShot;
  event.loop = !oneShot && loop;
  event.volume = GetEffectiveVolume(volumeScale);
  event.pitch = Pitch();
  event.position = GetTransform().GetPosition();
  System().Emit(std::move(event));
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  const AudioClip* c = clip.Get();
  if (!c) {
    WarnOnce("noclip", "AudioSource on '" + GetGameObject().GetName() + "': Play without a clip");
    return;
  }
  if (playing_) Emit(AudioVoiceEventKind::Stopped, voice_, c, false, 1.0f);
  playing_ = true;
  paused_ = false;
  time_ = 0.0f;
  voice_ = System().NextVoiceId();
  Emit(AudioVoiceEventKind::Started, voice_, c, false, 1.0f);
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShotClip) {
    WarnOnce("nooneshot", "AudioSource on '" + GetGameObject().GetName() + "': PlayOneShot without a clip");
    return;
  }
  OneShot shot;
  shot.clip = oneShotClip;
  shot.volumeScale = volumeScale;
  shot.voice = System().NextVoiceId();
  oneShots_.push_back(shot);
  Emit(AudioVoiceEventKind::Started, shot.voice, oneShotClip, true, volumeScale);
}

void AudioSource::Stop() {
  if (playing_) Emit(AudioVoiceEventKind::Stopped, voice_, clip.Get(), false, 1.0f);
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  std::vector<OneShot> shots;
  shots.swap(oneShots_);
  for (const auto& s : shots) Emit(AudioVoiceEventKind::Stopped, s.voice, s.clip.Get(), true, s.volumeScale);
}

void AudioSource::Pause() {
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  if (playing_) Emit(AudioVoiceEventKind::Paused, voice_, clip.Get(), false, 1.0f);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (playing_) Emit(AudioVoiceEventKind::Resumed, voice_, clip.Get(), false, 1.0f);
}

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  const AudioClip* c = clip.Get();
  time_ = Mathf::Clamp(seconds, 0.0f, c ? c->GetLength() : 0.0f);
}

float AudioSource::DistanceGain() const {
  const AudioListener* listener = AudioListener::Current();
  if (!listener || spatialBlend <= 0.0f) return 1.0f;
  const float d = (GetTransform().GetPosition() - listener->GetTransform().GetPosition()).Magnitude();
  const float minD = Mathf::Max(minDistance, 1e-4f);
  const float maxD = Mathf::Max(maxDistance, minD);
  float gain = 1.0f;
  if (d > minD) {
    if (rolloffMode == AudioRolloffMode::Linear) {
      gain = maxD > minD ? Mathf::Clamp01(1.0f - (d - minD) / (maxD - minD)) : 0.0f;
    } else {
      gain = minD / Mathf::Min(d, maxD);
    }
  }
  return Mathf::Lerp(1.0f, gain, Mathf::Clamp01(spatialBlend));
}

float AudioSource::GetEffectiveVolume(float volumeScale) const {
  if (mute) return 0.0f;
  float v = Mathf::Clamp01(volume) * Mathf::Max(volumeScale, 0.0f) * DistanceGain() * AudioListener::GetVolume();
  if (const AudioMixerGroup* group = outputAudioMixerGroup.Get()) v *= group->GetAudioMixer().GetGroupGain(*group);
  return v;
}

void AudioSource::Advance(float deltaTime) {
  if (paused_) return;
  const float step = deltaTime * Pitch();
  if (playing_) {
    const AudioClip* c = clip.Get();
    if (!c) {
      playing_ = false;
      Emit(AudioVoiceEventKind::Stopped, voice_, nullptr, false, 1.0f);
    } else {
      time_ += step;
      const float length = c->GetLength();
      if (time_ >= length) {
        if (loop && length > 0.0f) {
          time_ = std::fmod(time_, length);
        } else {
          playing_ = false;
          time_ = 0.0f;
          Emit(AudioVoiceEventKind::Finished, voice_, c, false, 1.0f);
        }
      }
    }
  }
  for (size_t i = 0; i < oneShots_.size();) {
    OneShot& s = oneShots_[i];
    s.time += step;
    const AudioClip* c = s.clip.Get();
    if (!c || s.time >= c->GetLength()) {
      const OneShot done = s;
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      Emit(AudioVoiceEventKind::Finished, done.voice, done.clip.Get(), true, done.volumeScale);
      continue;
    }
    ++i;
  }
}

}  // namespace engine
