#pragma once
// Advances every audio source after Update (WorldSystem::OnAfterUpdate) with
// the unscaled frame delta — sound keeps real time when the game is slowed
// or paused by the time scale — and forwards voice events to the output
// (a NullAudioOutput until the platform installs another).

#include "engine/audio/IAudioOutput.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioSource;
class World;

class AudioSystem : public WorldSystem {
 public:
  explicit AudioSystem(World& world);

  void Register(AudioSource& source);
  void OnAfterUpdate() override;

  void SetOutput(std::unique_ptr<IAudioOutput> output);
  IAudioOutput& GetOutput() { return *output_; }
  // Fills in the time and hands the event to the output.
  void Emit(AudioVoiceEvent event);
  std::uint64_t NextVoiceId() { return ++lastVoice_; }
  World& GetWorld() { return world_; }

 private:
  World& world_;
  std::unique_ptr<IAudioOutput> output_;
  std::vector<Ref<AudioSource>> sources_;
  std::uint64_t lastVoice_ = 0;
};

}  // namespace engine
