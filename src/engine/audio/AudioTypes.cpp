#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.RegisterEnum<AudioRolloffMode>("AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                               {"Linear", AudioRolloffMode::Linear}});
  // clip and outputAudioMixerGroup are set from code until clips and mixers are asset-database types.
  registry.RegisterComponent<AudioSource>("AudioSource")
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
      .Operation("Stop", &AudioSource::Stop);
  registry.RegisterComponent<AudioListener>("AudioListener");
}

}  // namespace engine
