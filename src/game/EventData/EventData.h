/*
 * Defines plain value records whose Fields function pairs members with text keys, so generic code
 * can walk a record without knowing its layout. The pairs are member pointers in a tuple built
 * without an instance; the walker applies them to the record it holds. Numbers start at 0 and
 * strings start empty, so a value the raiser forgot looks the same as a real 0 or an empty text.
 */
#pragma once
// Analytics payloads: one plain record per event, filled by the raiser and
// raised on a channel of its own type.

#include "engine/persistence/RecordField.h"

#include <cstdint>
#include <string>
#include <tuple>

namespace game {

struct EventDataLevelUp {
  int32_t level = 0;
  // Even a single field is wrapped in a tuple, so code that walks the fields treats this record
  // like the larger ones.
  static constexpr auto Fields() { return std::tuple{engine::Field("level", &EventDataLevelUp::level)}; }
  // The defaulted comparison takes in every member, so a new member joins it by itself, whereas
  // Fields must be extended by hand.
  bool operator==(const EventDataLevelUp&) const = default;
};
struct EventDataQuestCompleted {
  int32_t order = 0;
  std::string name;
  std::string reason;
  static constexpr auto Fields() {
    // The keys are literals separate from the member names: renaming a member leaves its key
    // unchanged, and editing a literal changes what readers of the key see.
    return std::tuple{engine::Field("order", &EventDataQuestCompleted::order),
                      engine::Field("name", &EventDataQuestCompleted::name),
                      engine::Field("reason", &EventDataQuestCompleted::reason)};
  }
  bool operator==(const EventDataQuestCompleted&) const = default;
};
// Has the same members as EventDataCurrencyLose, but the type tells gain from loss. Nothing here
// restricts the sign of amount.
struct EventDataCurrencyGain {
  int32_t amount = 0;
  std::string name;
  std::string reason;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("amount", &EventDataCurrencyGain::amount),
                      engine::Field("name", &EventDataCurrencyGain::name),
                      engine::Field("reason", &EventDataCurrencyGain::reason)};
  }
  bool operator==(const EventDataCurrencyGain&) const = default;
};
// Kept as its own type so that a loss goes out on its own channel; a new member wanted on both
// currency records must be added to each.
struct EventDataCurrencyLose {
  int32_t amount = 0;
  std::string name;
  std::string reason;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("amount", &EventDataCurrencyLose::amount),
                      engine::Field("name", &EventDataCurrencyLose::name),
                      engine::Field("reason", &EventDataCurrencyLose::reason)};
  }
  bool operator==(const EventDataCurrencyLose&) const = default;
};
// All three members are strings, so a braced list in the wrong order still compiles; set them by
// name.
struct EventDataButtonClick {
  std::string name;
  std::string screen;
  std::string source;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("name", &EventDataButtonClick::name),
                      engine::Field("screen", &EventDataButtonClick::screen),
                      engine::Field("source", &EventDataButtonClick::source)};
  }
  bool operator==(const EventDataButtonClick&) const = default;
};
struct EventDataScreenShow {
  std::string name;
  std::string source;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("name", &EventDataScreenShow::name),
                      engine::Field("source", &EventDataScreenShow::source)};
  }
  bool operator==(const EventDataScreenShow&) const = default;
};
// Matches EventDataScreenShow member for member, yet the two neither convert to nor compare with
// each other, so the raiser's choice of type decides the channel.
struct EventDataPopupShow {
  std::string name;
  std::string source;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("name", &EventDataPopupShow::name),
                      engine::Field("source", &EventDataPopupShow::source)};
  }
  bool operator==(const EventDataPopupShow&) const = default;
};
struct EventDataCombatStart {
  int32_t level = 0;
  // Also carried by EventDataCombatSkill. Neither record generates it, so the raiser must put the
  // same number in both for them to be matched.
  int32_t combat_id = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("level", &EventDataCombatStart::level),
                      engine::Field("combat_id", &EventDataCombatStart::combat_id)};
  }
  bool operator==(const EventDataCombatStart&) const = default;
};
// Two records are equal only if all seven members match, elapsed_time included, so the same skill
// raised at two different times gives unequal records.
struct EventDataCombatSkill {
  int32_t level = 0;
  int32_t combat_id = 0;
  std::string source;
  std::string destination;
  std::string type;
  // A whole number, so a fractional amount assigned here loses its fraction: 7.8 is stored as 7.
  int32_t damage_amount = 0;
  int32_t elapsed_time = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("level", &EventDataCombatSkill::level),
                      engine::Field("combat_id", &EventDataCombatSkill::combat_id),
                      engine::Field("source", &EventDataCombatSkill::source),
                      engine::Field("destination", &EventDataCombatSkill::destination),
                      engine::Field("type", &EventDataCombatSkill::type),
                      engine::Field("damage_amount", &EventDataCombatSkill::damage_amount),
                      engine::Field("elapsed_time", &EventDataCombatSkill::elapsed_time)};
  }
  bool operator==(const EventDataCombatSkill&) const = default;
};
struct EventDataCharacterPosition {
  int32_t x = 0;
  int32_t y = 0;
  int32_t z = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("x", &EventDataCharacterPosition::x),
                      engine::Field("y", &EventDataCharacterPosition::y),
                      engine::Field("z", &EventDataCharacterPosition::z)};
  }
  bool operator==(const EventDataCharacterPosition&) const = default;
};
struct EventDataAccessoriesEquipped {
  // One string holds the whole value; the record sets no separator and checks no format, so raiser
  // and reader must agree on both.
  std::string accessories;
  static constexpr auto Fields() {
    return std::tuple{engine::Field("accessories", &EventDataAccessoriesEquipped::accessories)};
  }
  bool operator==(const EventDataAccessoriesEquipped&) const = default;
};
struct EventDataSkinChoice {
  std::string skins;
  static constexpr auto Fields() { return std::tuple{engine::Field("skins", &EventDataSkinChoice::skins)}; }
  bool operator==(const EventDataSkinChoice&) const = default;
};
// The level is the only content, so two resets at the same level compare equal.
struct EventDataStatsReset {
  int32_t level = 0;
  static constexpr auto Fields() { return std::tuple{engine::Field("level", &EventDataStatsReset::level)}; }
  bool operator==(const EventDataStatsReset&) const = default;
};
struct EventDataStatsBuild {
  int32_t level = 0;
  int32_t melee = 0;
  int32_t defense = 0;
  int32_t sword = 0;
  int32_t zept_fruit = 0;
  // The tuple keeps the order written here, level first and zept_fruit last, and a walker that
  // goes by position depends on it.
  static constexpr auto Fields() {
    return std::tuple{
        engine::Field("level", &EventDataStatsBuild::level), engine::Field("melee", &EventDataStatsBuild::melee),
        engine::Field("defense", &EventDataStatsBuild::defense), engine::Field("sword", &EventDataStatsBuild::sword),
        engine::Field("zept_fruit", &EventDataStatsBuild::zept_fruit)};
  }
  bool operator==(const EventDataStatsBuild&) const = default;
};

}  // namespace game
