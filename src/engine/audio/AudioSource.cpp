/*
 * Plays sounds as pure bookkeeping: it moves playback times forward and reports starts, stops,
 * pauses and ends as voice events to the AudioSystem. A source has one main voice, driven by Play
 * and its clip, and any number of overlapping one-shots. Each start takes a new voice id, which
 * later events for that voice repeat. Advance moves the times and ends voices whose clip has run
 * out. One pause flag covers the main voice and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <cmath>

namespace engine {

namespace {
AudioSystem& System() { return World::Current().GetOrAddSystem<AudioSystem>(); }
}  // namespace

void AudioSource::OnEnable() {
  // OnDisable leaves the flag set, so enabling the source again does not register it twice.
  if (!registered_) {
    System().Register(*this);
    registered_ = true;
  }
  // Runs on each enable, so a source that is switched off and on again starts its clip from the
  // beginning.
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::WarnOnce(const std::string& key, const std::string& text) {
  // insert succeeds for a new key alone, so a call repeated every frame logs one line.
  if (warned_.insert(key).second) Log::Warning("{}", text);
}

bool AudioSource::CanPlay(const char* operation) {
  if (!IsActiveAndEnabled()) {
    // The operation is part of the key, so Play and PlayOneShot each get their own warning.
    WarnOnce(std::string("inactive:") + operation,
             "AudioSource on '" + GetGameObject().GetName() + "': " + operation + " on a disabled source does nothing");
    return false;
  }
  return true;
}

// The pitch used for playback. A negative value, which the field's range admits, counts as 0: time
// then stands still.
float AudioSource::Pitch() const { return Mathf::Clamp(pitch, 0.0f, 3.0f); }

void AudioSource::Emit(AudioVoiceEventKind kind, std::uint64_t voice, const AudioClip* which, bool oneShot,
                       float volumeScale) {
  // The event is a snapshot: names, volume and position are taken now and do not follow the source
  // afterwards.
  AudioVoiceEvent event;
  event.kind = kind;
  event.voice = voice;
  event.objectName = GetGameObject().GetName();
  event.clipName = which ? which->GetName() : std::string();
  event.oneShot = oneShot;
  // One-shots do not repeat, whatever the source's loop setting.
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
  // Playing again restarts: the old voice is reported as stopped under its own id before a new id
  // is taken.
  if (playing_) Emit(AudioVoiceEventKind::Stopped, voice_, c, false, 1.0f);
  playing_ = true;
  // The flag is shared, so this also lets paused one-shots run on.
  paused_ = false;
  time_ = 0.0f;
  voice_ = System().NextVoiceId();
  Emit(AudioVoiceEventKind::Started, voice_, c, false, 1.0f);
}

// Adds a voice beside those already sounding; the main voice and its time are not touched. On a
// paused source the new voice is announced at once, but its time waits for the pause to end.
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

// Ends the main voice and the one-shots with one Stopped event each. On a silent source it emits
// nothing, so OnDisable can call it without a check.
void AudioSource::Stop() {
  if (playing_) Emit(AudioVoiceEventKind::Stopped, voice_, clip.Get(), false, 1.0f);
  playing_ = false;
  paused_ = false;
  time_ = 0.0f;
  std::vector<OneShot> shots;
  // Swapped out first, so the source has no one-shots left when their events are emitted.
  shots.swap(oneShots_);
  for (const auto& s : shots) Emit(AudioVoiceEventKind::Stopped, s.voice, s.clip.Get(), true, s.volumeScale);
}

void AudioSource::Pause() {
  // Pausing a silent source does nothing, so it cannot hold back a later PlayOneShot.
  if (paused_ || (!playing_ && oneShots_.empty())) return;
  paused_ = true;
  // One-shots freeze with the source, but the main voice alone gets an event; UnPause mirrors
  // this.
  if (playing_) Emit(AudioVoiceEventKind::Paused, voice_, clip.Get(), false, 1.0f);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (playing_) Emit(AudioVoiceEventKind::Resumed, voice_, clip.Get(), false, 1.0f);
}

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

// Clamped to the clip's length, and to 0 without a clip. A time set to the very end finishes or
// wraps at the next Advance.
void AudioSource::SetTime(float seconds) {
  const AudioClip* c = clip.Get();
  time_ = Mathf::Clamp(seconds, 0.0f, c ? c->GetLength() : 0.0f);
}

float AudioSource::DistanceGain() const {
  const AudioListener* listener = AudioListener::Current();
  // Without a listener, or for a purely 2D source, distance plays no part.
  if (!listener || spatialBlend <= 0.0f) return 1.0f;
  const float d = (GetTransform().GetPosition() - listener->GetTransform().GetPosition()).Magnitude();
  // With a minimum of 0 the inverse rolloff would be silent at any distance, hence the small
  // floor. The maximum is raised to the minimum so the range is not negative.
  const float minD = Mathf::Max(minDistance, 1e-4f);
  const float maxD = Mathf::Max(maxDistance, minD);
  float gain = 1.0f;
  if (d > minD) {
    if (rolloffMode == AudioRolloffMode::Linear) {
      // Falls evenly to 0: with limits 1 and 11, a distance of 6 gives 0.5. Equal limits would
      // divide by zero, so they act as a hard cutoff.
      gain = maxD > minD ? Mathf::Clamp01(1.0f - (d - minD) / (maxD - minD)) : 0.0f;
    } else {
      // Inverse distance: with a minimum of 1, a distance of 4 gives 0.25. Beyond maxDistance the
      // gain stops falling and holds its last value.
      gain = minD / Mathf::Min(d, maxD);
    }
  }
  // Blends between no attenuation and the full amount: a gain of 0.25 at blend 0.5 gives 0.625.
  return Mathf::Lerp(1.0f, gain, Mathf::Clamp01(spatialBlend));
}

float AudioSource::GetEffectiveVolume(float volumeScale) const {
  if (mute) return 0.0f;
  // volumeScale has no upper limit here, and the mixer may boost as well, so the result can exceed
  // 1.
  float v = Mathf::Clamp01(volume) * Mathf::Max(volumeScale, 0.0f) * DistanceGain() * AudioListener::GetVolume();
  if (const AudioMixerGroup* group = outputAudioMixerGroup.Get()) v *= group->GetAudioMixer().GetGroupGain(*group);
  return v;
}

void AudioSource::Advance(float deltaTime) {
  if (paused_) return;
  // The pitch scales time for the main voice and the one-shots alike: at pitch 2 a clip lasts half
  // as long.
  const float step = deltaTime * Pitch();
  if (playing_) {
    const AudioClip* c = clip.Get();
    // The clip went away during playback. The event carries an empty clip name.
    if (!c) {
      playing_ = false;
      Emit(AudioVoiceEventKind::Stopped, voice_, nullptr, false, 1.0f);
    } else {
      time_ += step;
      const float length = c->GetLength();
      if (time_ >= length) {
        // Keeps the overshoot, so looping does not drift: 1.0 s into a 0.4 s clip continues at 0.2
        // s. A clip of length 0 finishes even when looping, as fmod by 0 gives NaN. Wrapping emits
        // no event.
        if (loop && length > 0.0f) {
          time_ = std::fmod(time_, length);
        } else {
          // The state is reset before the event, so the source no longer counts the voice as
          // playing when Finished goes out.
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
      // Copied because erase invalidates `s`. The index is not advanced afterwards, since the next
      // one-shot has moved into this slot.
      const OneShot done = s;
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      Emit(AudioVoiceEventKind::Finished, done.voice, done.clip.Get(), true, done.volumeScale);
      continue;
    }
    ++i;
  }
}

namespace {

// {"asset": "<mixer id>", "group": "Music"}; other forms (null, a clone's
// handle) are read as a plain reference.
bool ReadMixerGroup(AudioSource& source, const Json& value, LoadContext& ctx) {
  // Without a "group" key this is not the named form, so the reference codec handles it.
  if (!value.is_object() || !value.contains("group")) {
    return Codec<Ref<AudioMixerGroup>>::Read(value, source.outputAudioMixerGroup, ctx);
  }
  const Json& id = value.contains("asset") ? value["asset"] : Json();
  const Json& group = value["group"];
  if (!id.is_string() || !group.is_string()) {
    ctx.Error("a mixer group is {\"asset\": \"<mixer id>\", \"group\": \"Name\"}");
    return false;
  }
  for (const auto& [key, item] : value.items()) {
    if (key != "asset" && key != "group") ctx.Warning("unknown key '" + key + "' of a mixer group; ignored");
  }
  if (!ctx.assets) {
    ctx.Error("asset references are not available here");
    return false;
  }
  const std::string mixerId = id.get<std::string>();
  // An unknown id and an asset of another type both end in null and share one error.
  auto* mixer = dynamic_cast<AudioMixer*>(ctx.assets->Find(mixerId));
  if (!mixer) {
    ctx.Error("no AudioMixer asset '" + mixerId + "'");
    return false;
  }
  AudioMixerGroup* found = mixer->FindGroup(group.get<std::string>());
  if (!found) {
    ctx.Error("the mixer '" + mixerId + "' has no group '" + group.get<std::string>() + "'");
    return false;
  }
  // Assigned after the last check, so a faulty value in the named form keeps the source's previous
  // group.
  source.outputAudioMixerGroup = Ref<AudioMixerGroup>(found);
  return true;
}

void WriteMixerGroup(const AudioSource& source, Json& out, WriteContext& ctx) {
  const AudioMixerGroup* group = source.outputAudioMixerGroup.Get();
  // A group has no asset id of its own, so it is written as its mixer's id plus its name, the form
  // ReadMixerGroup accepts. A mixer without an id falls back to a plain reference.
  if (group && !group->GetAudioMixer().AssetId().empty()) {
    out = Json{{"asset", group->GetAudioMixer().AssetId()}, {"group", group->GetName()}};
    return;
  }
  Codec<Ref<AudioMixerGroup>>::Write(out, source.outputAudioMixerGroup, ctx);
}

}  // namespace

// Volume, pitch and blend have no setters: the ranges keep designer values playable.
void AudioSource::Describe(TypeBuilder<AudioSource>& type) {
  // Each Range or AtLeast applies to the field named just before it, so the order of this chain
  // matters.
  type.Field("clip", &AudioSource::clip)
      .FieldWith("outputAudioMixerGroup", ReadMixerGroup, WriteMixerGroup)
      .Field("volume", &AudioSource::volume)
      .Range(0.0, 1.0)
      .Field("pitch", &AudioSource::pitch)
      .Range(-3.0, 3.0)
      .Field("loop", &AudioSource::loop)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Range(0.0, 1.0)
      .Field("minDistance", &AudioSource::minDistance)
      .AtLeast(0.0)
      .Field("maxDistance", &AudioSource::maxDistance)
      .AtLeast(0.0)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause);
}

}  // namespace engine
