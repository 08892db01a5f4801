// MainMap played headless from the start scene with the sample input script:
// the player walks on the starter island, jumps and double-jumps, runs into
// the sea, swims to the jungle island, jumps out onto it, and its record is
// saved at quit and reads back.

#include "support/MainMapFixture.h"

#include "Human/BasicBehaviour.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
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

class MainMapPlayTest : public enginetest::MainMapFixture {
 protected:
  // Plays the sample script for `seconds` at frames of `dt`, sampling the player every frame.
  std::vector<Sample> Play(float dt, double seconds) {
    PlayInputScript("MainMapWalkJumpSwim.jsonl");
    if (HasFatalFailure()) return {};
    LoadFromLoading();
    if (HasFatalFailure()) return {};
    std::vector<Sample> samples;
    EachFrame(seconds, dt, [&](double t) {
      game::PlayerCharacter* p = FindPlayer();
      if (!p || !p->basicBehavior) return;
      const Where where = p->InWater ? Where::Water : (p->basicBehavior->isGrounded ? Where::Ground : Where::Air);
      samples.push_back({t, p->GetTransform().GetPosition(), where});
    });
    return samples;
  }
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
  EXPECT_GT(Heard("footstep_land_grass"), 0);
  EXPECT_GT(Heard("footstep_water"), 0);
  EXPECT_GT(Heard("jump_start"), 0);

  // Quit saves the player record; it reads back from a store opened anew.
  const Vector3 at = player->GetTransform().GetPosition();
  const int level = player->LevelCurrent();
  std::optional<game::PlayerData> saved = QuitAndReadPlayerRecord();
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
  SetUp();
  const std::vector<Sample> at30 = Play(1.0f / 30.0f, 9.0);
  ASSERT_FALSE(at30.empty());
  EXPECT_EQ(at30.back().where, at60.back().where);
  EXPECT_NEAR(at30.back().position.x, at60.back().position.x, 0.02f);
  EXPECT_NEAR(at30.back().position.y, at60.back().position.y, 0.02f);
  EXPECT_NEAR(at30.back().position.z, at60.back().position.z, 0.02f);
}

}  // namespace
