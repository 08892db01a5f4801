/*
 * Saves and loads the four player records as JSON text in the preference store, one key per record
 * type. A read parses the text and checks it; on damage it copies the text aside, tries the
 * backup, and then either repairs the record or deletes the key. Start-up depends on an order:
 * newer weapons are first added to a stored PlayerData, then all four records are loaded, and only
 * after that is a default written for each one that came back empty. The first-run builders also
 * supply the values that repairs fall back on.
 */
#include "DataSaving/PlayerDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/persistence/PlayerPrefs.h"
#include "engine/persistence/RecordSerializer.h"

#include <algorithm>
#include <initializer_list>

namespace game {
namespace {

// Replaces the whole text under the key. The key comes from type alone, so the caller must pair it
// with the matching T.
template <class T>
void Write(PlayerDataManager::DataType type, const T& record) {
  engine::PlayerPrefs::SetString(PlayerDataManager::KeyOf(type), engine::RecordSerializer::ToJson(record));
}

// The separator depends on whether out is still empty, so none leads the text: parts a and b give
// "a; b", and no parts give an empty string.
std::string Join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) out.append(out.empty() ? "" : "; ").append(part);
  return out;
}

// Looks for each name inside single quotes, so 'exp' does not match a warning about
// 'weaponsMastery_exp'. This relies on the warnings quoting member names that way.
bool MentionsAny(const std::vector<std::string>& warnings, std::initializer_list<const char*> members) {
  for (const std::string& warning : warnings) {
    for (const char* member : members) {
      if (warning.find(std::string("'") + member + "'") != std::string::npos) return true;
    }
  }
  return false;
}

// Counts and levels are never negative; arrays that are read by the same index
// are damaged together when one of them was skipped or their lengths differ.
void Check(PlayerData& d, const std::vector<std::string>& skipped, std::vector<std::string>& problems, bool repair) {
  // The first-run record gives the replacement values and the smallest accepted number of island
  // flags. With repair false, d stays as it is and only problems grows.
  const PlayerData first = PlayerDataManager::FirstRunPlayerData();
  struct Count {
    const char* name;
    int PlayerData::*member;
  };
  // Pointers to members let one loop test and repair every count. A new count needs only a row
  // here, with the member's own name for the message.
  static constexpr Count kCounts[] = {
      {"level", &PlayerData::level},
      {"exp", &PlayerData::exp},
      {"gold", &PlayerData::gold},
      {"stat_point_available", &PlayerData::stat_point_available},
      {"base_sp_melee", &PlayerData::base_sp_melee},
      {"base_sp_defense", &PlayerData::base_sp_defense},
      {"base_sp_sword", &PlayerData::base_sp_sword},
      {"base_sp_gun", &PlayerData::base_sp_gun},
      {"base_sp_fruit", &PlayerData::base_sp_fruit},
      {"combat_id", &PlayerData::combat_id},
      {"ticket", &PlayerData::ticket},
  };
  for (const Count& count : kCounts) {
    if (d.*count.member >= 0) continue;
    problems.push_back(std::string("member '") + count.name + "' is negative (" + std::to_string(d.*count.member) +
                       ")");
    // Only the bad count is reset, so a level of -4 becomes 1 while the valid counts keep their
    // saved values.
    if (repair) d.*count.member = first.*count.member;
  }
  const auto negative = [](const std::vector<int>& values) {
    return std::any_of(values.begin(), values.end(), [](int v) { return v < 0; });
  };
  // Equal lengths alone do not prove the arrays intact, because a skipped member may still match
  // the others in length. The warnings are therefore searched as well.
  const bool masteryDamaged =
      MentionsAny(skipped, {"weaponsMastery_unique_id", "weaponsMastery_level", "weaponsMastery_exp"}) ||
      d.weaponsMastery_level.size() != d.weaponsMastery_unique_id.size() ||
      d.weaponsMastery_exp.size() != d.weaponsMastery_unique_id.size() || negative(d.weaponsMastery_level) ||
      negative(d.weaponsMastery_exp);
  if (masteryDamaged) {
    problems.push_back("the weapon mastery arrays do not belong together (" +
                       std::to_string(d.weaponsMastery_unique_id.size()) + " ids, " +
                       std::to_string(d.weaponsMastery_level.size()) + " levels, " +
                       std::to_string(d.weaponsMastery_exp.size()) + " exp values, or a negative value)");
    if (repair) {
      // The three arrays are replaced as a set, since resetting one would pair ids with another
      // weapon's level. 13 ids with 12 levels thus go back to level 1 and 0 exp for every
      // first-run weapon.
      d.weaponsMastery_unique_id = first.weaponsMastery_unique_id;
      d.weaponsMastery_level = first.weaponsMastery_level;
      d.weaponsMastery_exp = first.weaponsMastery_exp;
    }
  }
  // The first-run list has three flags, so two are too few and four pass. A short list is replaced
  // whole, and the flags it held are dropped.
  if (d.island_unlock_order.size() < first.island_unlock_order.size()) {
    problems.push_back("member 'island_unlock_order' has " + std::to_string(d.island_unlock_order.size()) +
                       " flags, fewer than the islands");
    if (repair) d.island_unlock_order = first.island_unlock_order;
  }
}

// The item pair and the cosmetic pair are judged and reset separately, so damage in one leaves the
// other as saved. Resetting the item pair leaves the single first-run weapon, equipped.
void Check(InventoryData& d, const std::vector<std::string>& skipped, std::vector<std::string>& problems, bool repair) {
  const InventoryData first = PlayerDataManager::FirstRunInventoryData();
  if (MentionsAny(skipped, {"IShopItem_unique_id", "IShopItem_is_equipped"}) ||
      d.IShopItem_unique_id.size() != d.IShopItem_is_equipped.size()) {
    problems.push_back("the bag's item arrays do not belong together");
    if (repair) {
      d.IShopItem_unique_id = first.IShopItem_unique_id;
      d.IShopItem_is_equipped = first.IShopItem_is_equipped;
    }
  }
  if (MentionsAny(skipped, {"IGemShopItem_unique_id", "IGemShopItem_is_equipped"}) ||
      d.IGemShopItem_unique_id.size() != d.IGemShopItem_is_equipped.size()) {
    problems.push_back("the bag's cosmetic arrays do not belong together");
    if (repair) {
      d.IGemShopItem_unique_id = first.IGemShopItem_unique_id;
      d.IGemShopItem_is_equipped = first.IGemShopItem_is_equipped;
    }
  }
}

// No rules are checked for these two records, but Parse and Read call Check for every record type,
// so the overloads have to exist.
void Check(SettingData&, const std::vector<std::string>&, std::vector<std::string>&, bool) {}
void Check(TutorialData&, const std::vector<std::string>&, std::vector<std::string>&, bool) {}

// The record a stored text holds, with every problem found in it; none when the
// text is not a record at all.
template <class T>
std::optional<T> Parse(const std::string& text, const std::string& name, std::vector<std::string>& problems) {
  T record{};
  engine::RecordReadResult read = engine::RecordSerializer::FromJson(text, record, name);
  if (!read) {
    problems.push_back(read.Error());
    return std::nullopt;
  }
  // A record with warnings is still returned, so callers must look at problems and not only at
  // whether the optional holds a value.
  problems = read->warnings;
  // Checking without repair returns the record as it was read, which lets Read try the backup
  // before anything is altered.
  Check(record, read->warnings, problems, false);
  return record;
}

// The damaged text stays in the store under the lowest free "<key>.corrupt-<n>".
void KeepAside(engine::PreferenceStore& store, const std::string& key, const std::string& text) {
  // Earlier copies are never overwritten: with corrupt-1 and corrupt-2 taken, the text goes to
  // corrupt-3.
  for (int n = 1;; ++n) {
    const std::string aside = key + ".corrupt-" + std::to_string(n);
    if (store.HasKey(aside)) continue;
    store.SetString(aside, text);
    engine::Log::Error("saved record '{}': the damaged text is kept under '{}'", key, aside);
    return;
  }
}

// Yields the stored record, the backup's copy or a repaired record, and none without a store, a
// key or usable text. Damaged text is reported and copied aside before the key is rewritten or
// deleted, so it outlasts the repair.
template <class T>
std::optional<T> Read(PlayerDataManager::DataType type) {
  engine::PreferenceStore* store = engine::PlayerPrefs::Store();
  if (store == nullptr) return std::nullopt;
  const std::string key = PlayerDataManager::KeyOf(type);
  if (!store->HasKey(key)) return std::nullopt;
  std::string text = store->GetString(key, "");
  std::vector<std::string> problems;
  std::optional<T> record;
  if (!store->IsString(key)) {
    // The value's JSON text is fetched so that KeepAside has something to store. The record stays
    // empty on this path, so without a good backup the key is deleted.
    text = store->GetJsonText(key);
    problems.push_back("stored as " + text + " instead of the record's text");
  } else if (text.empty()) {
    return std::nullopt;  // an empty text reads as no record
  } else {
    record = Parse<T>(text, key, problems);
  }
  // No problems means that Parse returned a record, because a failed parse adds its error to the
  // list.
  if (problems.empty()) return record;

  store->ReportDamage("saved record '" + key + "' is damaged: " + Join(problems));
  KeepAside(*store, key, text);
  if (std::optional<std::string> backupText = store->BackupString(key)) {
    std::vector<std::string> backupProblems;
    std::optional<T> backup = Parse<T>(*backupText, key + " (backup)", backupProblems);
    // A backup with even one problem is passed over; the readable members of the main record are
    // then used instead.
    if (backup && backupProblems.empty()) {
      engine::Log::Warning("saved record '{}': using the backup's copy", key);
      // Writing the backup's text back lets the next read find a good record under the key.
      store->SetString(key, *backupText);
      return backup;
    }
  }
  if (!record) {
    // Nothing to salvage: the start-up writes the first-run record in its place.
    store->DeleteKey(key);
    return std::nullopt;
  }
  std::vector<std::string> ignored;
  // The problems found so far stand in for the skipped list, as they include the read warnings
  // whose quoted names decide which arrays are reset. This pass finds the same faults again, so
  // its messages are discarded.
  Check(*record, problems, ignored, true);
  engine::Log::Warning("saved record '{}': the backup has no good copy; keeping its readable members", key);
  // Storing the repaired record keeps the next read from reporting the same damage and adding
  // another copy.
  store->SetString(key, engine::RecordSerializer::ToJson(*record));
  return record;
}

}  // namespace

// Existing saves are stored under these names, so changing one would leave its record unread and
// make start-up write a default.
const char* PlayerDataManager::KeyOf(DataType type) {
  switch (type) {
    case DataType::PlayerData:
      return "PlayerData";
    case DataType::InventoryData:
      return "InventoryData";
    case DataType::SettingData:
      return "SettingData";
    case DataType::TutorialData:
      return "TutorialData";
  }
  return "PlayerData";
}

void PlayerDataManager::SaveData(DataType t, const PlayerData& d) { Write(t, d); }
void PlayerDataManager::SaveData(DataType t, const InventoryData& d) { Write(t, d); }
void PlayerDataManager::SaveData(DataType t, const SettingData& d) { Write(t, d); }
void PlayerDataManager::SaveData(DataType t, const TutorialData& d) { Write(t, d); }
// The pointer only selects the overload, since C++ cannot overload on the return type. It is not
// read and may be null.
std::optional<PlayerData> PlayerDataManager::ReadData(DataType t, const PlayerData*) { return Read<PlayerData>(t); }
std::optional<InventoryData> PlayerDataManager::ReadData(DataType t, const InventoryData*) {
  return Read<InventoryData>(t);
}
std::optional<SettingData> PlayerDataManager::ReadData(DataType t, const SettingData*) { return Read<SettingData>(t); }
std::optional<TutorialData> PlayerDataManager::ReadData(DataType t, const TutorialData*) {
  return Read<TutorialData>(t);
}

const std::vector<std::string>& PlayerDataManager::FirstRunWeaponIds() {
  // The order matters: FirstRunPlayerData copies this list, and the mastery levels and exp values
  // are matched to it by index.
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
  // Both arrays take their size from the ids, so the ids must be assigned first for the three
  // lengths to agree.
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
  // The migration must come first, so that the record loaded afterwards already contains the added
  // weapons.
  UpdateArrayPhaseTwo();
  GenerateFirstTimeJoin();
}

void PlayerDataManager::UpdateArrayPhaseTwo() {
  std::optional<PlayerData> data = ReadData(DataType::PlayerData, static_cast<const PlayerData*>(nullptr));
  if (!data) return;
  auto& ids = data->weaponsMastery_unique_id;
  // This one id marks a record as migrated, which makes the step harmless to repeat at every
  // start.
  if (std::find(ids.begin(), ids.end(), "fruit_0003") != ids.end()) return;
  static const char* added[] = {"fruit_0003", "fruit_0004", "fruit_0005", "sword_0003",
                                "sword_0004", "sword_0005", "sword_0006", "sword_0007"};
  // Each id gets its level and exp in the same pass. Read returns the three arrays at equal
  // length, so the new entries line up: a record with five weapons ends with 13 in each array.
  for (const char* id : added) {
    ids.push_back(id);
    data->weaponsMastery_level.push_back(1);
    data->weaponsMastery_exp.push_back(0);
  }
  SaveData(DataType::PlayerData, *data);
}

void PlayerDataManager::GenerateFirstTimeJoin() {
  // All four are read before any default is written, and they are not read again. A member left
  // empty therefore shows that start-up had no usable record of that type.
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
  // One Save follows all the writes of the start-up, the migrated record included.
  engine::PlayerPrefs::Save();
}

void PlayerDataManager::Describe(engine::TypeBuilder<PlayerDataManager>& type) {
  type.Field("level_up_event", &PlayerDataManager::level_up_event);
}

}  // namespace game
