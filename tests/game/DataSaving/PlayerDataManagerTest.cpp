#include "support/StorageFixture.h"

#include "DataSaving/PlayerDataManager.h"
#include "engine/core/Log.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/persistence/RecordSerializer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;
using DataType = PlayerDataManager::DataType;

namespace {

class PlayerDataManagerTest : public enginetest::StorageFixture {
 protected:
  void SetUp() override {
    StorageFixture::SetUp();
    levelUp = std::make_unique<EventDataLevelUpGameEvent>();
    levelUp->AddListener(Callback<EventDataLevelUp>([this](const EventDataLevelUp& p) { raisedLevels.push_back(p.level); }));
  }
  PlayerDataManager* Create() {
    engine::GameObject* go = world->CreateHeldGameObject("PlayerDataManager");
    auto* manager = go->AddComponent<PlayerDataManager>();
    manager->level_up_event = levelUp.get();
    world->ReleaseHeld(*go, world->CreateScene("MainMap"));
    return manager;
  }
  static std::optional<PlayerData> ReadPlayer() {
    return PlayerDataManager::ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  }

  std::unique_ptr<EventDataLevelUpGameEvent> levelUp;
  std::vector<int> raisedLevels;
};

}  // namespace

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

TEST_F(PlayerDataManagerTest, StoredTextUsesTheFieldNamesInOrder) {
  PlayerDataManager::SaveData(DataType::SettingData, SettingData{true, false});
  EXPECT_EQ(engine::PlayerPrefs::GetString("SettingData"), R"({"isSound":true,"isMusic":false})");
  PlayerData p = PlayerDataManager::FirstRunPlayerData();
  p.last_island_spawn = {1.5f, 2.0f, -3.25f};
  PlayerDataManager::SaveData(DataType::PlayerData, p);
  const std::string text = engine::PlayerPrefs::GetString("PlayerData");
  EXPECT_EQ(text.rfind(R"({"level":1,"exp":0,"gold":0,)", 0), 0u) << text;
  EXPECT_NE(text.find(R"("last_island_spawn":{"x":1.5,"y":2.0,"z":-3.25})"), std::string::npos) << text;
}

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
  current.gold = 77;
  PlayerDataManager::SaveData(DataType::PlayerData, current);
  const std::string before = engine::PlayerPrefs::GetString("PlayerData");
  Create();
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData"), before);
}

TEST_F(PlayerDataManagerTest, ExistingSettingsAreKept) {
  PlayerDataManager::SaveData(DataType::SettingData, SettingData{true, false});
  Create();
  auto settings = PlayerDataManager::ReadData(DataType::SettingData, static_cast<const SettingData*>(nullptr));
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->isMusic);
}

TEST_F(PlayerDataManagerTest, UnreadableRecordIsReportedAndKeptAsideBeforeDefaultsReplaceIt) {
  engine::PlayerPrefs::SetString("PlayerData", "{\"level\": 40, broken");
  engine::LogCapture capture;
  Create();
  EXPECT_TRUE(capture.Contains("PlayerData", engine::LogLevel::Error));
  EXPECT_EQ(engine::PlayerPrefs::GetString("PlayerData.corrupt"), "{\"level\": 40, broken");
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
  EXPECT_EQ(engine::RecordSerializer::ToJson(*back), engine::RecordSerializer::ToJson(p));
}
