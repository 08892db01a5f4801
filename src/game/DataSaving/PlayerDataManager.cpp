#include "DataSaving/PlayerDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/persistence/RecordSerializer.h"

#include <algorithm>

namespace game {
namespace {

template <class T>
void Write(PlayerDataManager::DataType type, const T& record) {
  engine::PlayerPrefs::SetString(PlayerDataManager::KeyOf(type), engine::RecordSerializer::ToJson(record));
}

template <class T>
std::optional<T> Read(PlayerDataManager::DataType type) {
  const std::string key = PlayerDataManager::KeyOf(type);
  const std::string text = engine::PlayerPrefs::GetString(key, "");
  if (text.empty()) return std::nullopt;
  T record{};
  engine::RecordReadResult result = engine::RecordSerializer::FromJson(text, record, key);
  if (!result.ok) {
    const std::string aside = key + ".corrupt";
    engine::Log::Error("saved record '{}' is unreadable ({}); its text is kept under '{}'", key, result.error, aside);
    engine::PlayerPrefs::SetString(aside, text);
    return std::nullopt;
  }
  return record;
}

}  // namespace

const char* PlayerDataManager::KeyOf(DataType type) {
  switch (type) {
    case DataType::PlayerData: return "PlayerData";
    case DataType::InventoryData: return "InventoryData";
    case DataType::SettingData: return "SettingData";
    case DataType::TutorialData: return "TutorialData";
  }
  return "PlayerData";
}

void PlayerDataManager::SaveData(DataType t, const PlayerData& d) { Write(t, d); }
void PlayerDataManager::SaveData(DataType t, const InventoryData& d) { Write(t, d); }
void PlayerDataManager::SaveData(DataType t, const SettingData& d) { Write(t, d); }
void PlayerDataManager::SaveData(DataType t, const TutorialData& d) { Write(t, d); }
std::optional<PlayerData> PlayerDataManager::ReadData(DataType t, const PlayerData*) { return Read<PlayerData>(t); }
std::optional<InventoryData> PlayerDataManager::ReadData(DataType t, const InventoryData*) {
  return Read<InventoryData>(t);
}
std::optional<SettingData> PlayerDataManager::ReadData(DataType t, const SettingData*) { return Read<SettingData>(t); }
std::optional<TutorialData> PlayerDataManager::ReadData(DataType t, const TutorialData*) {
  return Read<TutorialData>(t);
}

const std::vector<std::string>& PlayerDataManager::FirstRunWeaponIds() {
  static const std::vector<std::string> ids = {"fighting_0001", "sword_0001", "sword_0002", "fruit_0001", "fruit_0002",
                                               "fruit_0003",    "fruit_0004", "fruit_0005", "sword_0003", "sword_0004",
                                               "sword_0005",    "sword_0006", "sword_0007"};
  return ids;
}

PlayerData PlayerDataManager::FirstRunPlayerData() {
  PlayerData d;
  d.level = 1;
  d.base_sp_melee = d.base_sp_defense = d.base_sp_sword = d.base_sp_gun = d.base_sp_fruit = 1;
  d.island_unlock_order = {true, false, false};
  d.weaponsMastery_unique_id = FirstRunWeaponIds();
  d.weaponsMastery_level.assign(d.weaponsMastery_unique_id.size(), 1);
  d.weaponsMastery_exp.assign(d.weaponsMastery_unique_id.size(), 0);
  return d;
}

InventoryData PlayerDataManager::FirstRunInventoryData() {
  InventoryData d;
  d.is_first_join = true;
  d.IShopItem_unique_id = {"fighting_0001"};
  d.IShopItem_is_equipped = {true};
  return d;
}

SettingData PlayerDataManager::FirstRunSettingData() {
  SettingData d;
  d.isSound = true;
  d.isMusic = true;
  return d;
}

TutorialData PlayerDataManager::FirstRunTutorialData() { return TutorialData{}; }

void PlayerDataManager::Awake() {
  UpdateArrayPhaseTwo();
  GenerateFirstTimeJoin();
}

void PlayerDataManager::UpdateArrayPhaseTwo() {
  std::optional<PlayerData> data = ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  if (!data) return;
  auto& ids = data->weaponsMastery_unique_id;
  if (std::find(ids.begin(), ids.end(), "fruit_0003") != ids.end()) return;
  static const char* added[] = {"fruit_0003", "fruit_0004", "fruit_0005", "sword_0003",
                                "sword_0004", "sword_0005", "sword_0006", "sword_0007"};
  for (const char* id : added) {
    ids.push_back(id);
    data->weaponsMastery_level.push_back(1);
    data->weaponsMastery_exp.push_back(0);
  }
  SaveData(DataType::PlayerData, *data);
}

void PlayerDataManager::GenerateFirstTimeJoin() {
  loadedSettingData = ReadData(DataType::SettingData, static_cast<const SettingData*>(nullptr));
  loadedPlayerData = ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  loadedInventoryData = ReadData(DataType::InventoryData, static_cast<const InventoryData*>(nullptr));
  loadedTutorialData = ReadData(DataType::TutorialData, static_cast<const TutorialData*>(nullptr));

  if (!loadedSettingData) SaveData(DataType::SettingData, FirstRunSettingData());
  if (!loadedTutorialData) SaveData(DataType::TutorialData, FirstRunTutorialData());
  if (!loadedPlayerData) {
    // A new player's first "level_up" event, raised before its record exists.
    if (EventDataLevelUpGameEvent* channel = level_up_event.Get()) {
      EventDataLevelUp payload;
      payload.level = 1;
      channel->Raise(payload);
    }
    SaveData(DataType::PlayerData, FirstRunPlayerData());
  }
  if (!loadedInventoryData) SaveData(DataType::InventoryData, FirstRunInventoryData());
  engine::PlayerPrefs::Save();
}

void PlayerDataManager::Describe(engine::TypeBuilder<PlayerDataManager>& type) {
  type.Field("level_up_event", &PlayerDataManager::level_up_event);
}

}  // namespace game
