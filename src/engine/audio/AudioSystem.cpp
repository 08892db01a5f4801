/*
 * Steps the registered sources once per OnAfterUpdate and stamps voice events with the world's
 * unscaled time before the output, which is never null, gets them.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world) : world_(world), output_(std::make_unique<NullAudioOutput>()) {}

void AudioSystem::Register(AudioSource& source) { sources_.emplace_back(&source); }

void AudioSystem::SetOutput(std::unique_ptr<IAudioOutput> output) {
  output_ = output ? std::move(output) : std::make_unique<NullAudioOutput>();
}

void AudioSystem::Emit(AudioVoiceEvent event) {
  event.time = world_.GetTime().unscaledTime;
  output_->OnVoiceEvent(event);
}

void AudioSystem::OnAfterUpdate() {
  const float dt = world_.GetTime().unscaledDeltaTime;
  bool holes = false;
  // Indexing up to a count taken beforehand tolerates a Register during Advance: the vector may
  // reallocate, and the newcomer waits for the next pass.
  const size_t count = sources_.size();
  for (size_t i = 0; i < count; ++i) {
    AudioSource* s = sources_[i].Get();
    if (!s) {
      holes = true;
      continue;
    }
    if (s->IsActiveAndEnabled()) s->Advance(dt);
  }
  if (holes) std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r; });
}

}  // namespace engine
