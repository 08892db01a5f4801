// Cost of the game's short sounds: a footstep drawn from a bank and played
// through the pool every frame, with the pool's sweep of busy sources and
// the audio system's advance, at one 60 fps frame per iteration; and the
// same frame without sounds, for the difference.

#include "Sound/PlayerSoundPlayer.h"
#include "Sound/SoundPool.h"
#include "Sound/SoundTypes.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Plays nothing and keeps nothing: a long run must not grow a voice log.
class DiscardOutput final : public engine::IAudioOutput {
 public:
  void OnVoiceEvent(const engine::AudioVoiceEvent&) override {}
};

struct SoundScene {
  explicit SoundScene(bool sounds) : playing(sounds) {
    world.MakeCurrent();
    engine::RegisterAudioTypes(engine::TypeRegistry::Instance());
    game::RegisterSoundTypes(engine::TypeRegistry::Instance());
    world.GetOrAddSystem<engine::AudioSystem>().SetOutput(std::make_unique<DiscardOutput>());
    engine::GameObject* held = world.CreateHeldGameObject("Pooled Source");
    auto* source = held->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    engine::GameObject* poolObject = world.CreateHeldGameObject("Sound Pool");
    pool = poolObject->AddComponent<game::SoundPool>();
    pool->audioSourcePrefab = source;
    world.ReleaseHeld(*poolObject, world.CreateScene("Bench"));
    player = world.CreateGameObject("Player")->AddComponent<game::PlayerSoundPlayer>();
    for (int i = 0; i < 3; ++i) {
      // Footsteps of 0.12 s: about seven sources busy at 60 fps.
      auto clip = std::make_unique<engine::AudioClip>("step_" + std::to_string(i), 0.12f);
      player->footstep_land_grass.push_back(clip.get());
      engine::AssetDatabase::Current().Adopt(std::move(clip), "bench/step_" + std::to_string(i));
    }
  }
  void Frame() {
    if (playing) player->PlayRandFootstepLandGrass(engine::Vector3(1, 0, 2));
    world.Frame(1.0f / 60.0f);
  }
  engine::World world;
  bool playing;
  game::SoundPool* pool = nullptr;
  game::PlayerSoundPlayer* player = nullptr;
};

void BM_FrameWithAFootstepEachFrame(benchmark::State& state) {
  SoundScene scene(state.range(0) != 0);
  for (int i = 0; i < 60; ++i) scene.Frame();  // the pool reaches its steady size
  for (auto _ : state) scene.Frame();
  state.counters["sources"] = static_cast<double>(scene.pool->CreatedCount());
}
// 0: the same frame without sounds; 1: one footstep per frame.
BENCHMARK(BM_FrameWithAFootstepEachFrame)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
