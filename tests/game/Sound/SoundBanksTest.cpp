// The three clip banks: numbered entries for skills, the dash numbers, the
// random banks (each player plays from its own bank, every clip equally
// likely) and the enemy death sounds chosen by name.

#include "SoundFixture.h"

#include "Sound/EnemySoundController.h"
#include "Sound/PlayerHitSoundPlayer.h"
#include "Sound/PlayerSoundPlayer.h"
#include "Sound/SoundID.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace game;
using engine::Vector3;

namespace gametest {
namespace {

// Checks which clip each sound component hands to the shared pool, by reading the voices that the
// headless output records. Every test starts with a pool of four sources, fills the banks with
// short clips whose names tell where they sit, and plays through the component under test. The
// plays are isolated from each other by letting old sounds end and clearing the record first. The
// pool is reached through its static instance, so a test that needs it gone has to destroy it.
class SoundBanksTest : public SoundFixture {
 protected:
  void SetUp() override {
    SoundFixture::SetUp();
    MakePool(4);
  }
  ClipBank Numbered(const std::string& prefix, int count) {
    ClipBank bank;
    // The entry's index becomes part of the clip name, so hearing "player_11" proves that entry 11
    // was played.
    for (int i = 0; i < count; ++i) bank.push_back(MakeClip(prefix + std::to_string(i)));
    return bank;
  }
  // The clips started by `play`, after letting earlier sounds end.
  std::vector<std::string> Plays(const std::function<void()>& play) {
    // 0.2 seconds outlasts the default clip of 0.1, so earlier one-shots have ended and their
    // sources are back. Clearing comes after the wait and before the call, so the returned names
    // belong to this call alone.
    Simulate(0.2f);
    Output().Clear();
    play();
    return Started();
  }
};

TEST_F(SoundBanksTest, SkillSoundsPlayTheEntryTheirNumberNames) {
  auto* player = Make("Player")->AddComponent<PlayerSoundPlayer>();
  player->clips = Numbered("player_", kPlayerSoundCount);
  auto* hits = Make("Hits")->AddComponent<PlayerHitSoundPlayer>();
  hits->clips = Numbered("hit_", kPlayerHitSoundCount);

  EXPECT_EQ(Plays([&] { player->PlayPlayerAudio(ToOrder(SoundID::S_Cutlass_Skill_2), Vector3(0, 1, 0)); }),
            std::vector<std::string>{"player_11"});
  // 28 is the last valid entry, as the player bank holds 29 clips numbered from 0.
  EXPECT_EQ(Plays([&] { player->PlayPlayerAudio(ToOrder(SoundID::F_Spin_Skill_3_lastHit), Vector3::zero); }),
            std::vector<std::string>{"player_28"});
  // The hit numbers restart at 0: the same number names another bank's entry.
  EXPECT_EQ(Plays([&] { hits->PlayPlayerHitAudio(ToOrder(SoundID::S_Hit_Cutlass_Skill_2), Vector3::zero); }),
            std::vector<std::string>{"hit_2"});
  EXPECT_EQ(Plays([&] { hits->PlayPlayerHitAudio(ToOrder(SoundID::F_Hit_Spin_Skill_3), Vector3::zero); }),
            std::vector<std::string>{"hit_8"});
}

TEST_F(SoundBanksTest, ALoopingSkillSoundIsHeldByTheSkillUntilItStopsIt) {
  auto* player = Make("Player")->AddComponent<PlayerSoundPlayer>();
  player->clips = Numbered("player_", kPlayerSoundCount);
  // The source still belongs to the pool. The caller only holds it and has to hand it back through
  // ManualStopLoopAudioSource, or it stays out of the idle list.
  engine::AudioSource* spin = player->PlayLoopPlayerAudio(ToOrder(SoundID::F_Spin_Skill_2_loop), Vector3(0, 0, 1));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->clip->GetName(), "player_26");
  // Ten times the clip's length, so a sound that did not loop would have ended long before.
  Simulate(1.0f);
  EXPECT_TRUE(spin->IsPlaying());
  SoundPool::Instance->ManualStopLoopAudioSource(spin);
  EXPECT_FALSE(spin->IsPlaying());
  EXPECT_EQ(SoundPool::Instance->audioSources.size(), 4u);

  engine::LogCapture capture;
  // The count itself is the first number past the end, here 29. The result is null, so a caller
  // has to be ready for having nothing to stop.
  EXPECT_EQ(player->PlayLoopPlayerAudio(kPlayerSoundCount, Vector3::zero), nullptr);
  EXPECT_TRUE(capture.Contains("no looping sound for entry 29"));
}

TEST_F(SoundBanksTest, ANumberPastTheListOrAMissingClipPlaysNothingAndSaysSoOnce) {
  auto* player = Make("Player")->AddComponent<PlayerSoundPlayer>();
  player->clips = Numbered("player_", 3);
  player->clips[1] = nullptr;
  engine::LogCapture capture;
  // With three entries, 3 is one past the end, -1 lies below the start, and 1 is in range but has
  // no clip. Five requests name three different entries, hence three warnings.
  for (int order : {3, 3, -1, 1, 1}) {
    EXPECT_TRUE(Plays([&] { player->PlayPlayerAudio(order, Vector3::zero); }).empty()) << order;
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 3u) << "once per entry asked for";
  EXPECT_TRUE(capture.Contains("Player: 'clips' has no entry 3 (3 entries)"));
}

TEST_F(SoundBanksTest, DashNumbersOneToFourPlayTheirClipsAndOthersAreSilent) {
  auto* player = Make("Player")->AddComponent<PlayerSoundPlayer>();
  player->dash_land_1 = MakeClip("dash_land_1");
  player->dash_land_2 = MakeClip("dash_land_2");
  player->dash_water_1 = MakeClip("dash_water_1");
  player->dash_water_2 = MakeClip("dash_water_2");
  // 0 and 5 lie just outside the dash numbers on either side, and an empty list means that no
  // voice may start.
  const std::map<int, std::vector<std::string>> expected{
      {0, {}}, {1, {"dash_land_1"}}, {2, {"dash_land_2"}}, {3, {"dash_water_1"}}, {4, {"dash_water_2"}}, {5, {}},
  };
  engine::LogCapture capture;
  for (const auto& [order, clips] : expected) {
    EXPECT_EQ(Plays([&] { player->PlayDashSound(order, Vector3::zero); }), clips) << order;
  }
  // The capture spans all six numbers. This differs from the numbered skill entries, where a
  // number outside the list does warn.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 0u) << "other numbers are silent by design";
}

TEST_F(SoundBanksTest, EveryRandomPlayerDrawsFromItsOwnBank) {
  auto* player = Make("Player")->AddComponent<PlayerSoundPlayer>();
  auto* hits = Make("Hits")->AddComponent<PlayerHitSoundPlayer>();
  struct Case {
    // Points at the component's own bank, so the test can fill it through the table. The key of
    // the map serves as the clip's name and so as the expected result.
    ClipBank* bank;
    std::function<void(const Vector3&)> play;
  };
  const std::map<std::string, Case> cases{
      {"jump_start", {&player->jump_start, [&](const Vector3& p) { player->PlayRandJump(p); }}},
      {"jump_double_start", {&player->jump_double_start, [&](const Vector3& p) { player->PlayRandDoubleJump(p); }}},
      {"land_dirt", {&player->land_dirt, [&](const Vector3& p) { player->PlayRandLandDirt(p); }}},
      {"land_grass", {&player->land_grass, [&](const Vector3& p) { player->PlayRandLandGrass(p); }}},
      {"footstep_land_dirt",
       {&player->footstep_land_dirt, [&](const Vector3& p) { player->PlayRandFootstepLandDirt(p); }}},
      {"footstep_land_grass",
       {&player->footstep_land_grass, [&](const Vector3& p) { player->PlayRandFootstepLandGrass(p); }}},
      {"footstep_land_wood",
       {&player->footstep_land_wood, [&](const Vector3& p) { player->PlayRandFootstepLandWood(p); }}},
      {"footstep_water", {&player->footstep_water, [&](const Vector3& p) { player->PlayRandFootstepWater(p); }}},
      {"water_jumpIn", {&player->water_jumpIn, [&](const Vector3& p) { player->PlayRandJumpInWater(p); }}},
      {"water_jumpOut", {&player->water_jumpOut, [&](const Vector3& p) { player->PlayRandJumpOutWater(p); }}},
      {"punch_hit_clips", {&hits->punch_hit_clips, [&](const Vector3& p) { hits->PlayRandPunchHitAudio(p); }}},
      {"sword_hit_clips", {&hits->sword_hit_clips, [&](const Vector3& p) { hits->PlayRandSwordHitAudio(p); }}},
  };
  // All the banks are filled before anything plays, so a method that draws from the wrong bank
  // plays a wrong name instead of staying silent. One clip per bank makes the random choice
  // certain.
  for (const auto& [name, c] : cases) *c.bank = {MakeClip(name)};
  for (const auto& [name, c] : cases) {
    EXPECT_EQ(Plays([&] { c.play(Vector3(2, 0, 0)); }), std::vector<std::string>{name});
    // The position is not the origin, so a player that drops the argument is caught as well.
    EXPECT_EQ(Output().Events().back().position, Vector3(2, 0, 0)) << name;
  }
}

TEST_F(SoundBanksTest, ABankOfOneAlwaysPlaysItAndABankOfThreeEachAboutAThird) {
  // The fixed seed makes the draws the same on every run, so the tolerance below cannot fail now
  // and then by chance.
  engine::Random::InitState(20261228);
  const ClipBank one{MakeClip("only")};
  for (int i = 0; i < 50; ++i) ASSERT_EQ(SoundBankBase::PickRandomClip(one), one[0].Get());

  const ClipBank three = Numbered("step_", 3);
  std::map<const engine::AudioClip*, int> counts;
  const int draws = 3000;
  for (int i = 0; i < draws; ++i) ++counts[SoundBankBase::PickRandomClip(three)];
  // A clip that is never drawn gets no entry in the map, and the loop below would not miss it, so
  // the number of entries is checked first.
  ASSERT_EQ(counts.size(), 3u);
  for (const auto& [clip, n] : counts) {
    // Each clip is expected 1000 times in 3000 draws, and 0.04 allows roughly 880 to 1120.
    EXPECT_NEAR(static_cast<double>(n) / draws, 1.0 / 3.0, 0.04) << clip->GetName();
  }
  // An empty bank has nothing to choose from and must give null.
  EXPECT_EQ(SoundBankBase::PickRandomClip({}), nullptr);
}

TEST_F(SoundBanksTest, EnemyDeathSoundsAreChosenByTheEnemysName) {
  auto* enemies = Make("Enemies")->AddComponent<EnemySoundController>();
  enemies->HumanDie = {MakeClip("human_die")};
  enemies->MonkeyDie = {MakeClip("monkey_die")};
  enemies->BigMonkeyDie = {MakeClip("big_monkey_die")};
  enemies->KingGorillaDie = MakeClip("king_die");
  // Names match exactly and by case: "monkey" in lower case is not "Monkey" and gets the human
  // sound, as do unknown and empty names. "Gorila" is the spelling the code matches, so correcting
  // it in one place only would change the sound.
  const std::map<std::string, std::string> expected{
      {"Monkey", "monkey_die"}, {"Gorila", "big_monkey_die"}, {"Kinger", "king_die"},
      {"Pirate", "human_die"},  {"monkey", "human_die"},      {"", "human_die"},
  };
  for (const auto& [name, clip] : expected) {
    EXPECT_EQ(Plays([&] { enemies->PlayDieSound(name, Vector3(0, 0, 5)); }), std::vector<std::string>{clip})
        << "'" << name << "'";
  }
}

TEST_F(SoundBanksTest, WithoutAPoolTheBanksAreSilentAndSaySoOnce) {
  // SetUp has already made a pool, so it has to go before the banks can be tried without one.
  SoundPool::Instance->GetGameObject().SetActive(false);
  engine::DestroyImmediate(&SoundPool::Instance->GetGameObject());
  auto* hits = Make("Hits")->AddComponent<PlayerHitSoundPlayer>();
  hits->sword_hit_clips = {MakeClip("sword")};
  engine::LogCapture capture;
  hits->PlayRandSwordHitAudio(Vector3::zero);
  hits->PlayRandSwordHitAudio(Vector3::zero);
  EXPECT_TRUE(Started().empty());
  // Two requests share one warning, so a missing pool does not fill the log with every hit.
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains("no SoundPool"));
}

}  // namespace
}  // namespace gametest
