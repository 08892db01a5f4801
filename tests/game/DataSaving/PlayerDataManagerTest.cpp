/*
 * Checks how the player's records are created, migrated, repaired and stored. A test usually
 * plants a record in the preferences, calls Create to run the manager's start-up over it, then
 * reads the stored record back instead of trusting the manager's memory. Relaunch between the two
 * shows that the data reached the disk. The later tests plant damaged records, with or without a
 * good backup, and check both what the player gets back and that the damaged text is kept under a
 * numbered key.
 */
#include "support/StorageFixture.h"

#include "DataSaving/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/persistence/RecordSerializer.h"

#include <gtest/gtest.h>

#include "engine/persistence/JsonDocumentFile.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace game;
using DataType = PlayerDataManager::DataType;

namespace {

class PlayerDataManagerTest : public enginetest::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    // The manager gets a raw pointer to this event, so it must exist before Create. The fixture
    // owns it, and the listener notes the levels raised during start-up.
    levelUp = std::make_unique<EventDataLevelUpGameEvent>();
    levelUp->AddListener(
        Callback<EventDataLevelUp>([this](const EventDataLevelUp& p) { raisedLevels.push_back(p.level); }));
  }
  // The object is held back while its event is assigned, because start-up may raise the first
  // level-up at once. ReleaseHeld then lets it run, and tests read the stored records as soon as
  // this returns.
  PlayerDataManager* Create() {
    engine::GameObject* go = world->CreateHeldGameObject("PlayerDataManager");
    auto* manager = go->AddComponent<PlayerDataManager>();
    manager->level_up_event = levelUp.get();
    world->ReleaseHeld(*go, world->CreateScene("MainMap"));
    return manager;
  }
  // The null pointer carries no data, just the record type to read. The result is empty if there
  // is no readable record.
  static std::optional<PlayerData> ReadPlayer() {
    return PlayerDataManager::ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  }

  std::unique_ptr<EventDataLevelUpGameEvent> levelUp;
  std::vector<int> raisedLevels;
};

}  // namespace

// Nothing is stored, so the manager has no loaded player data and raises level 1 once. Relaunching
// before the reads shows that the four records were saved, not just held in memory.
TEST_F(PlayerDataManagerTest, FreshInstallWritesAllFourFirstRunRecords) {
  PlayerDataManager* manager = Create();
  EXPECT_FALSE(manager->loadedPlayerData.has_value());
  EXPECT_EQ(raisedLevels, (std::vector<int>{1}));
  Relaunch();
  std::optional<PlayerData> player = ReadPlayer();
  ASSERT_TRUE(player);
  EXPECT_EQ(player->level, 1);
  EXPECT_EQ(player->base_sp_melee + player->base_sp_defense + player->base_sp_sword + player->base_sp_gun +
                player->base_sp_fruit,
            5);
  EXPECT_EQ(player->island_unlock_order, (std::vector<bool>{true, false, false}));
  EXPECT_EQ(player->weaponsMastery_unique_id, PlayerDataManager::FirstRunWeaponIds());
  // The three mastery arrays are parallel: entry i of the levels and experience belongs to weapon
  // id i. All three need 13 entries.
  EXPECT_EQ(player->weaponsMastery_level, std::vector<int>(13, 1));
  EXPECT_EQ(player->weaponsMastery_exp, std::vector<int>(13, 0));
  EXPECT_TRUE(player->lastTimeFreeTicket.empty());
  auto inventory = PlayerDataManager::ReadData(DataType::InventoryData, static_cast<const InventoryData*>(nullptr));
  ASSERT_TRUE(inventory);
  EXPECT_TRUE(inventory->is_first_join);
  EXPECT_EQ(inventory->IShopItem_unique_id, std::vector<std::string>{"fighting_0001"});
  auto settings = PlayerDataManager::ReadData(DataType::SettingData, static_cast<const SettingData*>(nullptr));
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->isMusic && settings->isSound);
  EXPECT_TRUE(PlayerDataManager::ReadData(DataType::TutorialData, static_cast<const TutorialData*>(nullptr)));
}

// The stored text is a format that existing saves depend on: renaming or reordering a field
// changes it. SettingData is filled by position, so {true, false} means sound on and music off.
TEST_F(PlayerDataManagerTest, StoredTextUsesTheFieldNamesInOrder) {
  PlayerDataManager::SaveData(DataType::SettingData, SettingData{true, false});
  EXPECT_EQ(engine::PlayerPrefs::GetString("SettingData"), R"({"isSound":true,"isMusic":false})");
  PlayerData p = PlayerDataManager::FirstRunPlayerData();
  p.last_island_spawn = {1.5f, 2.0f, -3.25f};
  PlayerDataManager::SaveData(DataType::PlayerData, p);
  const std::string text = engine::PlayerPrefs::GetString("PlayerData");
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(text.rfind(R"({"level":1,"exp":0,"gold":0,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("last_island_spawn":{"x":1.5,"y":2.0,"z":-3.25})"), std::string::npos) << text;
}

// Five weapons become thirteen. The old entries keep their places and values, and the eight new
// ones are appended with level 1 and experience 0. For example, fruit_0002 stays at index 4 with
// level 9 and experience 50.
TEST_F(PlayerDataManagerTest, OldRecordGainsTheEightNewWeaponsOnce) {
  PlayerData old;
  old.level = 12;
  old.weaponsMastery_unique_id = {"fighting_0001", "sword_0001", "sword_0002", "fruit_0001", "fruit_0002"};
  old.weaponsMastery_level = {5, 4, 3, 2, 9};
  old.weaponsMastery_exp = {10, 20, 30, 40, 50};
  PlayerDataManager::SaveData(DataType::PlayerData, old);
  Create();
  std::optional<PlayerData> migrated = ReadPlayer();
  ASSERT_TRUE(migrated);
  EXPECT_EQ(migrated->weaponsMastery_unique_id, PlayerDataManager::FirstRunWeaponIds());
  EXPECT_EQ(migrated->weaponsMastery_level, (std::vector<int>{5, 4, 3, 2, 9, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(migrated->weaponsMastery_exp, (std::vector<int>{10, 20, 30, 40, 50, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(migrated->level, 12);
  EXPECT_TRUE(raisedLevels.empty()) << "an existing player raises no first level-up";
}

TEST_F(PlayerDataManagerTest, RecordAlreadyMigratedIsNotRewritten) {
  PlayerData current = PlayerDataManager::FirstRunPlayerData();
  // A value that differs from the first-run gold of 0, so a record replaced by defaults would show
  // in the text.
  current.gold = 77;
  PlayerDataManager::SaveData(DataType::PlayerData, current);
  const std::string before = engine::PlayerPrefs::GetString("PlayerData");
  Create();
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData"), before);
}

TEST_F(PlayerDataManagerTest, ExistingSettingsAreKept) {
  // First-run settings have music on, so music off can only come from this stored record.
  PlayerDataManager::SaveData(DataType::SettingData, SettingData{true, false});
  Create();
  auto settings = PlayerDataManager::ReadData(DataType::SettingData, static_cast<const SettingData*>(nullptr));
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->isMusic);
}

// The text is not valid JSON, so nothing can be recovered from it. It has to be copied to the
// numbered key before the first-run record takes its place, or the player's old data would be
// lost.
TEST_F(PlayerDataManagerTest, UnreadableRecordIsReportedAndKeptAsideBeforeDefaultsReplaceIt) {
  engine::PlayerPrefs::SetString("PlayerData", "{\"level\": 40, broken");
  engine::LogCapture capture;
  Create();
  EXPECT_TRUE(capture.Contains("PlayerData", engine::LogLevel::Error));
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData.corrupt-1"), "{\"level\": 40, broken");
  std::optional<PlayerData> replaced = ReadPlayer();
  ASSERT_TRUE(replaced);
  EXPECT_EQ(replaced->level, 1);
}

TEST_F(PlayerDataManagerTest, RoundTripKeepsEveryField) {
  PlayerData p = PlayerDataManager::FirstRunPlayerData();
  p.level = 9;
  p.exp = 123;
  p.gold = 999999999;
  p.island_unlock_order = {true, true, false};
  p.last_island_spawn = {10.25f, 0.5f, -7.0f};
  p.combat_id = 4;
  p.is_rated = true;
  p.ticket = 3;
  p.lastTimeFreeTicket = "2026-12-27 10:00:00";
  p.isGetFreeTicket = true;
  PlayerDataManager::SaveData(DataType::PlayerData, p);
  std::optional<PlayerData> back = ReadPlayer();
  ASSERT_TRUE(back);
  // Comparing the serialized text covers every member the serializer writes, including those this
  // test leaves at their defaults.
  EXPECT_EQ(engine::RecordSerializer::ToJson(*back), engine::RecordSerializer::ToJson(p));
}

namespace {

// A store whose primary holds `damagedText` under "PlayerData" while its backup
// holds a good, older PlayerData with level 7.
class DamagedRecordTest : public PlayerDataManagerTest {
 protected:
  // Takes the JSON value to store under the key. A normal value is a string that holds the
  // record's text, so callers pass quoted text unless the missing quotes are the damage.
  void PlantBackupThenPrimary(const std::string& damagedValueJson) {
    PlayerData good = PlayerDataManager::FirstRunPlayerData();
    good.level = 7;
    good.gold = 300;
    PlayerDataManager::SaveData(DataType::PlayerData, good);
    engine::PlayerPrefs::Store()->Save();  // becomes the backup at the next save
    // The primary now has level 1 and the backup level 7, so a later read of 7 can have come only
    // from the backup.
    PlayerDataManager::SaveData(DataType::PlayerData, PlayerDataManager::FirstRunPlayerData());
    engine::PlayerPrefs::Store()->Save();
    // The file stays well-formed (checksum included); only the record is wrong.
    engine::JsonEntries entries;
    entries["PlayerData"] = engine::OrderedJson::parse(damagedValueJson);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // OpenStorage reads it.
    std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc)
        << engine::JsonDocumentFile::Encode(entries);
    OpenStorage();
    goodBackup = good;
  }
  // The record that went into the backup, kept for comparison after the repair.
  PlayerData goodBackup;
};

}  // namespace

// Whatever the kind of damage, the manager must log an error, take the whole record from the
// backup and keep the damaged copy. The cases cover cut text, a wrong outer type, a number out of
// range, deep nesting and wrong member types.
TEST_F(DamagedRecordTest, ADamagedRecordIsReadFromTheBackupAndKept) {
  const PlayerData fresh = PlayerDataManager::FirstRunPlayerData();
  const std::string fullText = engine::RecordSerializer::ToJson(fresh);
  std::vector<std::string> cases = {
      engine::OrderedJson(fullText.substr(0, 10)).dump(),  // cut short
      R"({"level":3})",                                    // an object instead of its text
      "12",                                                // a number instead of its text
      engine::OrderedJson(R"({"level":1e400})").dump(),    // a number beyond double range
      engine::OrderedJson("{\"level\":" + std::string(1000, '[') + "}").dump(),
  };
  // Every member with every wrong JSON type, and negative counts.
  const engine::OrderedJson fields = engine::OrderedJson::parse(fullText);
  // Puts one wrong value at a time into an otherwise good record, so a member whose type is not
  // checked shows up by itself.
  for (const auto& [member, value] : fields.items()) {
    for (const char* wrong : {"\"x\"", "1.5", "{}", "[\"x\"]", "null", "-1", "true"}) {
      engine::OrderedJson damaged = fields;
      damaged[member] = engine::OrderedJson::parse(wrong);
      // A value of the member's own type is no damage (an empty object is a record
      // with every member missing); a negative count is.
      const bool negativeCount = std::string(wrong) == "-1" && value.is_number_integer();
      // Only the outer type is compared. An array of strings in place of an array of numbers is
      // therefore skipped, while null in place of a number is a case.
      if (damaged[member].type() == value.type() && !negativeCount) continue;
      // The inner call produces the record's text, and the outer one quotes it as a JSON string,
      // the form a stored record has.
      cases.push_back(engine::OrderedJson(engine::RecordSerializer::Dump(damaged)).dump());
    }
  }
  for (const std::string& damaged : cases) {
    // Rebuilds both copies for each case, since the previous pass has repaired them.
    PlantBackupThenPrimary(damaged);
    engine::LogCapture log(engine::LogLevel::Error);
    Create();
    EXPECT_TRUE(log.Contains("PlayerData", engine::LogLevel::Error)) << damaged;
    std::optional<PlayerData> read = ReadPlayer();
    ASSERT_TRUE(read) << damaged;
    // First-run data would give level 1 and gold 0, so 7 and 300 show that the backup was used,
    // not the defaults.
    EXPECT_EQ(read->level, 7) << damaged;
    EXPECT_EQ(read->gold, 300) << damaged;
    EXPECT_EQ(read->weaponsMastery_unique_id, goodBackup.weaponsMastery_unique_id) << damaged;
    // The damaged copy is kept, and one run later the player's data is in both copies.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerData.corrupt-1")) << damaged;
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.json.corrupt-1")) << damaged;
    // The repair must itself have been saved: after a relaunch the record still has to give level
    // 7.
    Relaunch();
    EXPECT_EQ(ReadPlayer()->level, 7) << damaged;
    // Otherwise the file from this pass would satisfy the next pass's existence check.
    std::filesystem::remove(folder / "prefs.json.corrupt-1");
  }
}

TEST_F(PlayerDataManagerTest, WithoutABackupTheMasteryArraysFallBackTogether) {
  // The id array has the wrong type: the levels must not be paired with other weapons.
  PlayerData old = PlayerDataManager::FirstRunPlayerData();
  // Level 4 differs from the first-run level 1, so a level array that survived by itself would
  // show.
  old.weaponsMastery_level.assign(13, 4);
  engine::OrderedJson damaged = engine::OrderedJson::parse(engine::RecordSerializer::ToJson(old));
  // A number where the id array belongs. Without ids the levels have no owner, so all three arrays
  // must fall back together, while gold, which is readable, stays at 55.
  damaged["weaponsMastery_unique_id"] = 17;
  damaged["gold"] = 55;
  engine::PlayerPrefs::SetString("PlayerData", engine::RecordSerializer::Dump(damaged));
  engine::LogCapture log(engine::LogLevel::Error);
  Create();
  EXPECT_TRUE(log.Contains("weapon mastery", engine::LogLevel::Error));
  std::optional<PlayerData> read = ReadPlayer();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->weaponsMastery_unique_id, PlayerDataManager::FirstRunWeaponIds());
  EXPECT_EQ(read->weaponsMastery_level, std::vector<int>(13, 1));
  EXPECT_EQ(read->weaponsMastery_exp, std::vector<int>(13, 0));
  EXPECT_EQ(read->gold, 55) << "the readable members are kept";
  // The copy set aside must be the exact text that was stored, not the repaired record.
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData.corrupt-1"), engine::RecordSerializer::Dump(damaged));
}

TEST_F(PlayerDataManagerTest, NegativeCountsAreRejectedAndEveryDamagedCopyKept) {
  // The second pass damages the record again. Its copy must go to number 2 and leave number 1
  // alone.
  for (int run = 1; run <= 2; ++run) {
    PlayerData bad = PlayerDataManager::FirstRunPlayerData();
    bad.gold = -5;
    bad.level = 12;
    engine::PlayerPrefs::SetString("PlayerData", engine::RecordSerializer::ToJson(bad));
    Create();
    std::optional<PlayerData> read = ReadPlayer();
    ASSERT_TRUE(read);
    // Repair works member by member here: gold of -5 becomes 0, while the valid level 12 is kept.
    EXPECT_EQ(read->gold, 0);
    EXPECT_EQ(read->level, 12);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("PlayerData.corrupt-" + std::to_string(run)));
  }
}
