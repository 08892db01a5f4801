/*
 * Enters the rolloff enum and the clip, mixer, source and listener types into the registry the
 * caller passes in, each under a string name that is independent of the C++ identifier.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/serialization/TypeRegistry.h"

namespace engine {

void RegisterAudioTypes(TypeRegistry& registry) {
  registry.RegisterEnum<AudioRolloffMode>(
      "AudioRolloffMode", {{"Logarithmic", AudioRolloffMode::Logarithmic}, {"Linear", AudioRolloffMode::Linear}});
  registry.Register<AudioClip>("AudioClip");
  registry.Register<AudioMixer>("AudioMixer");
  registry.Register<AudioSource>("AudioSource");
  registry.Register<AudioListener>("AudioListener");
}

}  // namespace engine
