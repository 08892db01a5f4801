#pragma once
// A world with the game's types and settings, a pool template and clips made
// in code, and the headless audio output that records every voice.

#include "support/GameContent.h"
#include "support/StorageFixture.h"

#include "Sound/SoundPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gametest {

class SoundFixture : public enginetest::StorageFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }

  // A clip asset made in code, `seconds` long.
  engine::AudioClip* MakeClip(const std::string& name, float seconds = 0.1f) {
    auto clip = std::make_unique<engine::AudioClip>(name, seconds);
    engine::AudioClip* raw = clip.get();
    engine::AssetDatabase::Current().Adopt(std::move(clip), "test/" + name);
    return raw;
  }
  // A pool of `size` copies of a held template source.
  game::SoundPool* MakePool(int size, const std::string& name = "Sound Pool") {
    if (!templateSource_) {
      engine::GameObject* held = world->CreateHeldGameObject("Pooled Source");
      templateSource_ = held->AddComponent<engine::AudioSource>();
      templateSource_->playOnAwake = false;
      templateSource_->spatialBlend = 1.0f;
    }
    engine::GameObject* go = world->CreateHeldGameObject(name);
    auto* pool = go->AddComponent<game::SoundPool>();
    pool->poolSize = size;
    pool->audioSourcePrefab = templateSource_;
    world->ReleaseHeld(*go, world->CreateScene(name));
    return pool;
  }
  engine::NullAudioOutput& Output() {
    return dynamic_cast<engine::NullAudioOutput&>(world->GetOrAddSystem<engine::AudioSystem>().GetOutput());
  }
  // Clip names of the voices started since the output was last cleared, in order.
  std::vector<std::string> Started() {
    std::vector<std::string> names;
    for (const auto& e : Output().Events())
      if (e.kind == engine::AudioVoiceEventKind::Started) names.push_back(e.clipName);
    return names;
  }

 private:
  engine::AudioSource* templateSource_ = nullptr;
};

}  // namespace gametest
