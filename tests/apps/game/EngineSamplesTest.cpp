// The engine's sample assets (content/assets/engine-samples) load with every
// engine type registered, whatever state the game's own content is in.

#include "RegisterAllTypes.h"

#include "engine/ai/BehaviorTreeData.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/TypeRegistry.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class EngineSamplesTest : public enginetest::WorldFixture {};

TEST_F(EngineSamplesTest, EverySampleLoads) {
  // Registration comes before the first lookup, so the samples' types are known when they load.
  RegisterAllTypes(engine::TypeRegistry::Instance());
  engine::AssetDatabase& assets = engine::AssetDatabase::Current();
  assets.SetAssetsFolder((std::filesystem::path(GAME_CONTENT_DIR) / "assets").string());
  // Starts before the first load, so a warning from any lookup below is counted; a sample that
  // loads but warns fails the test too.
  engine::LogCapture capture(engine::LogLevel::Warning);
  // These four are asked for by name and type, which the loop below cannot do: it would not notice
  // a sample that had gone from the folder.
  EXPECT_NE(assets.Find<engine::AnimatorController>("engine-samples/HeroAnimator"), nullptr);
  EXPECT_NE(assets.Find<engine::AudioClip>("engine-samples/hit_1"), nullptr);
  EXPECT_NE(assets.Find<engine::AudioMixer>("engine-samples/MainMixer"), nullptr);
  EXPECT_NE(assets.Find<engine::BehaviorTreeData>("engine-samples/IdleTree"), nullptr);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(GAME_CONTENT_DIR) / "assets/engine-samples")) {
    // The id is the folder and the file name without its extension, so a file hit_1 of whatever
    // extension is looked up as engine-samples/hit_1.
    const std::string id = "engine-samples/" + entry.path().stem().string();
    EXPECT_NE(assets.Find(id), nullptr) << id;
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
