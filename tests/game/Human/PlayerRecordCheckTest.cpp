/*
 * Feeds damaged player records to PlayerRecordCheck::Check, which mends them in place and returns
 * one text per repair. Each parameterized case starts from the same sound record, breaks one
 * aspect of it, and then checks the mended value, the field named in the texts, and that a second
 * check has nothing left to do. Two plain tests cover the ends of the range: a sound record that
 * must stay as it is, and one with several faults at once.
 */
#include "Human/Player/PlayerRecordCheck.h"

#include "DataSaving/PlayerDataManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using game::PlayerData;
using game::PlayerRecordCheck;

namespace {

// Has to pass the check untouched, since the cases blame every repair on their own damage. One
// value out of range here would add a text naming another field and fail all cases that do not
// damage that field.
PlayerData SoundRecord() {
  PlayerData d = game::PlayerDataManager::FirstRunPlayerData();
  d.level = 12;
  d.exp = 40;
  d.gold = 5000;
  d.ticket = 3;
  d.stat_point_available = 6;
  d.base_sp_melee = d.base_sp_defense = d.base_sp_sword = d.base_sp_gun = d.base_sp_fruit = 7;
  d.island_unlock_order = {true, true, false};
  d.lastTimeFreeTicket = "2026-12-27 08:30:00";
  return d;
}

struct HostileCase {
  const char* name;
  std::function<void(PlayerData&)> damage;
  std::function<void(const PlayerData&)> expect;
  // Matched as a part of the text, so the mastery cases can give the shared prefix
  // "weaponsMastery_" and accept any of the three lists.
  const char* field;  // the field every logged repair must name
};

class PlayerRecordCheckTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(PlayerRecordCheckTest, HostileFieldIsMendedAndNamed) {
  const HostileCase& c = GetParam();
  PlayerData d = SoundRecord();
  c.damage(d);
  // The 3 is the number of islands, which sets how many unlock flags the record needs at least.
  const auto repairs = PlayerRecordCheck::Check(d, 3);
  ASSERT_FALSE(repairs.empty());
  for (const auto& line : repairs) EXPECT_NE(line.find(c.field), std::string::npos) << line;
  c.expect(d);
  // A second pass finds nothing left to mend.
  EXPECT_TRUE(PlayerRecordCheck::Check(d, 3).empty());
}

// The name of each case becomes part of its test name, so names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Records, PlayerRecordCheckTest,
    ::testing::Values(
        HostileCase{"LevelZero", [](PlayerData& d) { d.level = 0; }, [](const PlayerData& d) { EXPECT_EQ(d.level, 1); },
                    "level"},
        HostileCase{"LevelPastCap", [](PlayerData& d) { d.level = 2550; },
                    [](const PlayerData& d) { EXPECT_EQ(d.level, 2549); }, "level"},
        HostileCase{"NegativeExp", [](PlayerData& d) { d.exp = -5; }, [](const PlayerData& d) { EXPECT_EQ(d.exp, 0); },
                    "exp"},
        HostileCase{"NegativePoints", [](PlayerData& d) { d.stat_point_available = -9; },
                    [](const PlayerData& d) { EXPECT_EQ(d.stat_point_available, 0); }, "stat_point_available"},
        HostileCase{"AttributeZero", [](PlayerData& d) { d.base_sp_defense = 0; },
                    [](const PlayerData& d) { EXPECT_EQ(d.base_sp_defense, 1); }, "base_sp_defense"},
        HostileCase{"AttributePastCap", [](PlayerData& d) { d.base_sp_fruit = 1'000'000; },
                    [](const PlayerData& d) { EXPECT_EQ(d.base_sp_fruit, 2551); }, "base_sp_fruit"},
        HostileCase{"NegativeGold", [](PlayerData& d) { d.gold = -1; },
                    [](const PlayerData& d) { EXPECT_EQ(d.gold, 0); }, "gold"},
        HostileCase{"GoldPastCap", [](PlayerData& d) { d.gold = 2'000'000'000; },
                    [](const PlayerData& d) { EXPECT_EQ(d.gold, 999'999'999); }, "gold"},
        HostileCase{"TicketsPastCap", [](PlayerData& d) { d.ticket = 10'000; },
                    [](const PlayerData& d) { EXPECT_EQ(d.ticket, 9'999); }, "ticket"},
        HostileCase{"MissingIslandFlags", [](PlayerData& d) { d.island_unlock_order = {true}; },
                    [](const PlayerData& d) {
                      // Missing flags are added as locked: one flag grows to three, and the one
                      // already there is kept.
                      EXPECT_EQ(d.island_unlock_order, (std::vector<bool>{true, false, false}));
                    },
                    "island_unlock_order"},
        HostileCase{"NoIslandFlags", [](PlayerData& d) { d.island_unlock_order.clear(); },
                    [](const PlayerData& d) {
                      // Filling up alone would give three locked islands; the first is opened as
                      // well, because island 1 is never left locked.
                      EXPECT_EQ(d.island_unlock_order, (std::vector<bool>{true, false, false}));
                    },
                    "island_unlock_order"},
        HostileCase{"FirstIslandLocked",
                    [](PlayerData& d) {
                      d.island_unlock_order = {false, true, true};
                    },
                    [](const PlayerData& d) {
                      // Only the first flag changes; the other islands keep their state.
                      EXPECT_EQ(d.island_unlock_order, (std::vector<bool>{true, true, true}));
                    },
                    "island_unlock_order"},
        HostileCase{"MasteryLevelsShort", [](PlayerData& d) { d.weaponsMastery_level.resize(2); },
                    [](const PlayerData& d) {
                      // The three lists are matched by index, so all are cut to the shortest. With
                      // two levels left, ids and exps shrink to two as well.
                      EXPECT_EQ(d.weaponsMastery_unique_id.size(), 2u);
                      EXPECT_EQ(d.weaponsMastery_exp.size(), 2u);
                      // The cut comes off the end, so the second id is still the one it was
                      // before.
                      EXPECT_EQ(d.weaponsMastery_unique_id[1], game::PlayerDataManager::FirstRunWeaponIds()[1]);
                    },
                    "weaponsMastery_"},
        HostileCase{"MasteryIdsEmpty", [](PlayerData& d) { d.weaponsMastery_unique_id.clear(); },
                    [](const PlayerData& d) {
                      // Here the shortest list is empty, so nothing can be matched and the other
                      // two are emptied too.
                      EXPECT_TRUE(d.weaponsMastery_level.empty());
                      EXPECT_TRUE(d.weaponsMastery_exp.empty());
                    },
                    "weaponsMastery_"},
        HostileCase{"DateNotADate", [](PlayerData& d) { d.lastTimeFreeTicket = "yesterday"; },
                    [](const PlayerData& d) { EXPECT_TRUE(d.lastTimeFreeTicket.empty()); }, "lastTimeFreeTicket"},
        HostileCase{"DateOffTheCalendar", [](PlayerData& d) { d.lastTimeFreeTicket = "2026-02-31 10:00:00"; },
                    [](const PlayerData& d) { EXPECT_TRUE(d.lastTimeFreeTicket.empty()); }, "lastTimeFreeTicket"},
        HostileCase{"DateWithTrailingText", [](PlayerData& d) { d.lastTimeFreeTicket = "2026-12-27 08:30:00x"; },
                    [](const PlayerData& d) { EXPECT_TRUE(d.lastTimeFreeTicket.empty()); }, "lastTimeFreeTicket"}),
    [](const ::testing::TestParamInfo<HostileCase>& p) { return std::string(p.param.name); });

TEST(PlayerRecordCheck, SoundRecordAndExtraIslandFlagsAreLeftAlone) {
  PlayerData d = SoundRecord();
  // Too few flags are filled up, but too many are no fault: with four flags for three islands, the
  // fourth is neither cut nor reported.
  d.island_unlock_order = {true, false, true, true};  // more flags than the world's islands
  const PlayerData before = d;
  EXPECT_TRUE(PlayerRecordCheck::Check(d, 3).empty());
  EXPECT_EQ(d.island_unlock_order, before.island_unlock_order);
  EXPECT_EQ(d.level, before.level);
  EXPECT_EQ(d.lastTimeFreeTicket, before.lastTimeFreeTicket);
  EXPECT_EQ(d.weaponsMastery_unique_id, before.weaponsMastery_unique_id);
}

TEST(PlayerRecordCheck, EveryBadFieldOfOneRecordIsReported) {
  PlayerData d = SoundRecord();
  d.level = -3;
  d.gold = -10;
  d.ticket = -1;
  d.base_sp_melee = -7;
  // Checking goes on after the first fault, and each bad field gives exactly one text: level,
  // gold, ticket and melee make four.
  EXPECT_EQ(PlayerRecordCheck::Check(d, 3).size(), 4u);
}

}  // namespace
