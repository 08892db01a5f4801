#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <string>

namespace engine {

namespace {

// {"asset": "<mixer id>", "group": "Music"}; other forms (null, a clone's
// handle) are read as a plain reference.
bool ReadMixerGroup(AudioSource& source, const Json& value, LoadContext& ctx) {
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
  source.outputAudioMixerGroup = Ref<AudioMixerGroup>(found);
  return true;
}

void WriteMixerGroup(const AudioSource& source, Json& out, WriteContext& ctx) {
  const AudioMixerGroup* group = source.outputAudioMixerGroup.Get();
  if (group && !group->GetAudioMixer().AssetId().empty()) {
    out = Json{{"asset", group->GetAudioMixer().AssetId()}, {"group", group->GetName()}};
    return;
  }
  Codec<Ref<AudioMixerGroup>>::Write(out, source.outputAudioMixerGroup, ctx);
}

// Reads a number into `out` when it is at least `min` (and at most `max`).
template <class V>
bool ReadChecked(const Json& value, V& out, V min, V max, const char* what, LoadContext& ctx) {
  V read = out;
  if (!Codec<V>::Read(value, read, ctx)) return false;
  if (!(read >= min && read <= max)) {
    ctx.Error(std::string(what) + " " + std::to_string(read) + " is out of range");
    return false;
  }
  out = read;
  return true;
}

}  // namespace

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.RegisterEnum<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                               {"Linear", AudioRolloffMode::Linear}});
  registry.RegisterAsset<AudioClip>("AudioClip")
      .FieldWith(
          "length",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            return ReadChecked(value, clip.length_, 1e-6f, 86400.0f, "a clip length (s) of", ctx);
          },
          [](const AudioClip& clip, Json& out, WriteContext& ctx) { Codec<float>::Write(out, clip.length_, ctx); })
      .FieldWith(
          "frequency",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            return ReadChecked(value, clip.frequency_, 1, 1000000, "a frequency (Hz) of", ctx);
          },
          [](const AudioClip& clip, Json& out, WriteContext& ctx) { Codec<int>::Write(out, clip.frequency_, ctx); })
      .FieldWith(
          "channels",
          [](AudioClip& clip, const Json& value, LoadContext& ctx) {
            return ReadChecked(value, clip.channels_, 1, 8, "a channel count of", ctx);
          },
          [](const AudioClip& clip, Json& out, WriteContext& ctx) { Codec<int>::Write(out, clip.channels_, ctx); });
  registry.RegisterAsset<AudioMixer>("AudioMixer")
      .FieldWith(
          "definition",
          [](AudioMixer& mixer, const Json& value, LoadContext& ctx) {
            std::string error;
            if (mixer.LoadFromJson(value.dump(), ctx.File(), error)) return true;
            ctx.Error(error);
            return false;
          },
          // The parsed form is not written back: clones name the asset, they never copy it.
          [](const AudioMixer&, Json& out, WriteContext&) { out = Json::object(); });

  registry.RegisterComponent<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .FieldWith("outputAudioMixerGroup", ReadMixerGroup, WriteMixerGroup)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("spatialBlend", &AudioSource::spatialBlend)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("rolloffMode", &AudioSource::rolloffMode)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop)
      .Operation("Pause", &AudioSource::Pause)
      .Operation("UnPause", &AudioSource::UnPause);
  registry.RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
