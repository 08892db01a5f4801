// MainMap played headless from the start scene with the sample input script:
// the player walks on the starter island, jumps and double-jumps, runs into
// the sea, swims to the jungle island, jumps out onto it, and its record is
// saved at quit and reads back.

#include "support/GameContent.h"

#include "DataSaving/PlayerDataManager.h"
#include "Human/BasicBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/persistence/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

enum class Where { Ground, Air, Water };

struct Sample {
  double time;
  Vector3 position;
  Where where;
};

class MainMapPlayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }

  void SetUp() override {
    data = std::filesystem::temp_directory_path() / ("mainmap-play-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    engine::PlayerPrefs::Open(data / "prefs.json");
    engine::SaveFile::Open(data / "shared_values.json");
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
  }
  void TearDown() override {
    world.reset();
    engine::PlayerPrefs::Close();
    engine::SaveFile::Close();
    std::filesystem::remove_all(data);
  }

  // Plays the sample script for `seconds` at frames of `dt`, sampling the player every frame.
  std::vector<Sample> Play(float dt, double seconds) {
    engine::Result<engine::InputScript> script =
        engine::InputScript::LoadFromFile(engine::AppPaths::ContentPath("input/MainMapWalkJumpSwim.jsonl"));
    EXPECT_TRUE(script.Ok()) << script.Error();
    if (!script.Ok()) return {};
    world->GetOrAddSystem<engine::InputSystem>().PlayScript(std::move(*script));
    engine::SceneManager& scenes = world->GetSceneManager();
    EXPECT_FALSE(scenes.LoadScene("Loading", engine::LoadSceneMode::Single)->Failed());
    std::vector<Sample> samples;
    const long frames = std::lround(seconds / dt);
    for (long i = 0; i < frames; ++i) {
      world->Frame(dt);
      if (!player) player = engine::FindObjectOfType<game::PlayerCharacter>();
      game::PlayerCharacter* p = player.Get();
      if (!p || !p->basicBehavior) continue;
      const Where where = p->InWater ? Where::Water : (p->basicBehavior->isGrounded ? Where::Ground : Where::Air);
      samples.push_back({static_cast<double>(i + 1) * dt, p->GetTransform().GetPosition(), where});
    }
    return samples;
  }

  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  engine::Ref<game::PlayerCharacter> player;
};

TEST_F(MainMapPlayTest, WalksJumpsSwimsAndClimbsOutThenItsRecordSavesAndLoads) {
  const std::vector<Sample> run = Play(1.0f / 60.0f, 9.0);
  ASSERT_FALSE(run.empty()) << "MainMap never showed a player";
  ASSERT_TRUE(player);

  // On the ground of the starter island before the script moves it.
  auto settled = std::find_if(run.begin(), run.end(), [](const Sample& s) { return s.time >= 0.3; });
  ASSERT_NE(settled, run.end());
  const Sample& first = *settled;
  EXPECT_EQ(first.where, Where::Ground);
  EXPECT_NEAR(first.position.x, 12.0f, 0.01f);
  EXPECT_NEAR(first.position.y, 0.08f, 0.02f);  // a skin width above the island's top

  float highestOnLand = 0.0f, swimStartX = 0.0f, swimEndX = 0.0f, swimY = 0.0f;
  bool walked = false, swam = false, wasInAir = false;
  for (const Sample& s : run) {
    if (s.time < 0.95 && s.where == Where::Ground && s.position.x > 13.0f) walked = true;
    if (s.time < 2.0) {
      highestOnLand = std::max(highestOnLand, s.position.y);
      if (s.where == Where::Air) wasInAir = true;
    }
    if (s.where == Where::Water) {
      if (!swam) {
        swimStartX = s.position.x;
        swimY = s.position.y;
        EXPECT_GT(s.position.x, 20.0f) << "went into the water past the starter island's shore";
      }
      swam = true;
      swimEndX = s.position.x;
      EXPECT_NEAR(s.position.y, swimY, 1e-3f) << "floats at one height at " << s.time << " s";
    }
  }
  EXPECT_TRUE(walked);
  EXPECT_TRUE(wasInAir);
  // A jump reaches 1.5, the double jump from high in the first one goes well above it.
  EXPECT_GT(highestOnLand, 2.0f);
  ASSERT_TRUE(swam);
  EXPECT_LT(swimY, -0.5f);                  // below the sea's surface
  EXPECT_GT(swimEndX - swimStartX, 10.0f);  // swam across to the jungle island
  const Sample& last = run.back();
  EXPECT_EQ(last.where, Where::Ground);
  EXPECT_GT(last.position.x, 40.5f);  // on the jungle island
  EXPECT_NEAR(last.position.y, 0.08f, 0.02f);
  EXPECT_EQ(player->CurrentHP(), player->MaxHP());  // water does not hurt one who ate no fruit

  // The walk and the swim are heard through the scene's sound banks: grass
  // footsteps on the starter island, water footsteps in the sea, the jumps.
  auto& output = dynamic_cast<engine::NullAudioOutput&>(world->GetOrAddSystem<engine::AudioSystem>().GetOutput());
  auto heard = [&](const std::string& prefix) {
    return std::count_if(output.Events().begin(), output.Events().end(), [&](const engine::AudioVoiceEvent& e) {
      return e.kind == engine::AudioVoiceEventKind::Started && e.clipName.find(prefix) != std::string::npos;
    });
  };
  EXPECT_GT(heard("footstep_land_grass"), 0);
  EXPECT_GT(heard("footstep_water"), 0);
  EXPECT_GT(heard("jump_start"), 0);

  // Quit saves the player record; it reads back from a store opened anew.
  world->RaiseApplicationQuit();
  ASSERT_TRUE(engine::PlayerPrefs::Store()->SaveIfDirty());
  const Vector3 at = player->GetTransform().GetPosition();
  const int level = player->LevelCurrent();
  engine::PlayerPrefs::Close();
  engine::PlayerPrefs::Open(data / "prefs.json");
  std::optional<game::PlayerData> saved = game::PlayerDataManager::ReadData(
      game::PlayerDataManager::DataType::PlayerData, static_cast<const game::PlayerData*>(nullptr));
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->level, level);
  EXPECT_NEAR(saved->last_island_spawn.x, at.x, 1e-4f);
  EXPECT_NEAR(saved->last_island_spawn.y, at.y, 1e-4f);
  EXPECT_NEAR(saved->last_island_spawn.z, at.z, 1e-4f);
}

TEST_F(MainMapPlayTest, ThirtyFramesPerSecondEndsWhereSixtyDoes) {
  const std::vector<Sample> at60 = Play(1.0f / 60.0f, 9.0);
  ASSERT_FALSE(at60.empty());
  TearDown();
  player = {};
  SetUp();
  const std::vector<Sample> at30 = Play(1.0f / 30.0f, 9.0);
  ASSERT_FALSE(at30.empty());
  EXPECT_EQ(at30.back().where, at60.back().where);
  EXPECT_NEAR(at30.back().position.x, at60.back().position.x, 0.02f);
  EXPECT_NEAR(at30.back().position.y, at60.back().position.y, 0.02f);
  EXPECT_NEAR(at30.back().position.z, at60.back().position.z, 0.02f);
}

}  // namespace
