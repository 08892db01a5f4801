/*
 * Defines plain data records and, for the saved ones, a compile-time list that ties each text key
 * to a member. Code that walks a record's Fields tuple can read or write its members without
 * knowing the struct, so that list, not the struct body, decides what it sees. The records hold
 * values only and check nothing, leaving ranges and matching list lengths to the code that fills
 * them.
 */
#pragma once
// The four saved player records, each stored whole as one JSON object under the
// preference key named after its kind. Members are written in declared order;
// a member missing from the stored text keeps its constructor value.

#include "engine/math/Vector3.h"
#include "engine/persistence/MathJson.h"
#include "engine/persistence/RecordField.h"

#include <string>
#include <tuple>
#include <vector>

namespace game {

struct PlayerData {
  int level = 0;
  int exp = 0;
  int gold = 0;
  int stat_point_available = 0;
  int base_sp_melee = 0;
  int base_sp_defense = 0;
  int base_sp_sword = 0;
  int base_sp_gun = 0;
  int base_sp_fruit = 0;
  std::vector<bool> island_unlock_order;
  engine::Vector3 last_island_spawn{0, 0, 0};
  // Ids, levels and exps are three separate lists, and the struct does not tie their lengths
  // together. Code that pairs them by index relies on writers changing all three alike: two ids
  // need two levels and two exps.
  std::vector<std::string> weaponsMastery_unique_id;
  std::vector<int> weaponsMastery_level;
  std::vector<int> weaponsMastery_exp;
  int combat_id = 0;
  bool is_rated = false;
  int ticket = 0;
  std::string lastTimeFreeTicket;
  bool isGetFreeTicket = false;

  // Needs no instance, since the entries hold member pointers. A tuple is used because the members
  // differ in type, which an array could not hold.
  static constexpr auto Fields() {
    using engine::Field;
    // The key is text of its own, independent of the member's name. Renaming a member leaves saved
    // data readable, but changing the string orphans the stored value, and the member then loads
    // with its default. A new member needs an entry here as well.
    return std::tuple{Field("level", &PlayerData::level),
                      Field("exp", &PlayerData::exp),
                      Field("gold", &PlayerData::gold),
                      Field("stat_point_available", &PlayerData::stat_point_available),
                      Field("base_sp_melee", &PlayerData::base_sp_melee),
                      Field("base_sp_defense", &PlayerData::base_sp_defense),
                      Field("base_sp_sword", &PlayerData::base_sp_sword),
                      Field("base_sp_gun", &PlayerData::base_sp_gun),
                      Field("base_sp_fruit", &PlayerData::base_sp_fruit),
                      Field("island_unlock_order", &PlayerData::island_unlock_order),
                      Field("last_island_spawn", &PlayerData::last_island_spawn),
                      Field("weaponsMastery_unique_id", &PlayerData::weaponsMastery_unique_id),
                      Field("weaponsMastery_level", &PlayerData::weaponsMastery_level),
                      Field("weaponsMastery_exp", &PlayerData::weaponsMastery_exp),
                      Field("combat_id", &PlayerData::combat_id),
                      Field("is_rated", &PlayerData::is_rated),
                      Field("ticket", &PlayerData::ticket),
                      Field("lastTimeFreeTicket", &PlayerData::lastTimeFreeTicket),
                      Field("isGetFreeTicket", &PlayerData::isGetFreeTicket)};
  }
};

struct InventoryData {
  bool is_first_join = false;
  std::string Fruit_slot_unique_id;
  // Ids and equipped flags sit in separate lists for each of the two item kinds, so an insertion
  // or removal has to touch both lists of a pair at the same index.
  std::vector<std::string> IShopItem_unique_id;
  std::vector<bool> IShopItem_is_equipped;
  std::vector<std::string> IGemShopItem_unique_id;
  std::vector<bool> IGemShopItem_is_equipped;

  static constexpr auto Fields() {
    using engine::Field;
    return std::tuple{Field("is_first_join", &InventoryData::is_first_join),
                      Field("Fruit_slot_unique_id", &InventoryData::Fruit_slot_unique_id),
                      Field("IShopItem_unique_id", &InventoryData::IShopItem_unique_id),
                      Field("IShopItem_is_equipped", &InventoryData::IShopItem_is_equipped),
                      Field("IGemShopItem_unique_id", &InventoryData::IGemShopItem_unique_id),
                      Field("IGemShopItem_is_equipped", &InventoryData::IGemShopItem_is_equipped)};
  }
};

struct SettingData {
  // Both start false, so after loading, a key that was absent and one stored as false look the
  // same.
  bool isSound = false;
  bool isMusic = false;

  static constexpr auto Fields() {
    using engine::Field;
    return std::tuple{Field("isSound", &SettingData::isSound), Field("isMusic", &SettingData::isMusic)};
  }
};

struct TutorialData {
  bool isFirstLevelUp = false;
  bool isFirstBuyWeapon = false;

  static constexpr auto Fields() {
    using engine::Field;
    return std::tuple{Field("isFirstLevelUp", &TutorialData::isFirstLevelUp),
                      Field("isFirstBuyWeapon", &TutorialData::isFirstBuyWeapon)};
  }
};

// One weapon's mastery, keyed by weapon id when the saved arrays are read.
struct DataWeaponMastery {
  // The members have no initialisers, and the constructor below removes the implicit default one,
  // so both values must be given. A std::map with this as its value type therefore cannot use
  // operator[]; it needs emplace to insert and find or at to look up.
  int level;
  int exp;
  DataWeaponMastery(int levelIn, int expIn) : level(levelIn), exp(expIn) {}
};

}  // namespace game
