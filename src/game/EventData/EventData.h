#pragma once
// Analytics payloads: one plain record per event, filled by the raiser and
// raised on a channel of its own type.

#include <cstdint>
#include <string>

namespace game {

struct EventDataLevelUp { int32_t level = 0; bool operator==(const EventDataLevelUp&) const = default; };
struct EventDataQuestCompleted {
  int32_t order = 0; std::string name; std::string reason;
  bool operator==(const EventDataQuestCompleted&) const = default;
};
struct EventDataCurrencyGain {
  int32_t amount = 0; std::string name; std::string reason;
  bool operator==(const EventDataCurrencyGain&) const = default;
};
struct EventDataCurrencyLose {
  int32_t amount = 0; std::string name; std::string reason;
  bool operator==(const EventDataCurrencyLose&) const = default;
};
struct EventDataButtonClick {
  std::string name; std::string screen; std::string source;
  bool operator==(const EventDataButtonClick&) const = default;
};
struct EventDataScreenShow { std::string name; std::string source; bool operator==(const EventDataScreenShow&) const = default; };
struct EventDataPopupShow { std::string name; std::string source; bool operator==(const EventDataPopupShow&) const = default; };
struct EventDataCombatStart {
  int32_t level = 0; int32_t combat_id = 0;
  bool operator==(const EventDataCombatStart&) const = default;
};
struct EventDataCombatSkill {
  int32_t level = 0; int32_t combat_id = 0; std::string source; std::string destination; std::string type;
  int32_t damage_amount = 0; int32_t elapsed_time = 0;
  bool operator==(const EventDataCombatSkill&) const = default;
};
struct EventDataCharacterPosition {
  int32_t x = 0; int32_t y = 0; int32_t z = 0;
  bool operator==(const EventDataCharacterPosition&) const = default;
};
struct EventDataAccessoriesEquipped { std::string accessories; bool operator==(const EventDataAccessoriesEquipped&) const = default; };
struct EventDataSkinChoice { std::string skins; bool operator==(const EventDataSkinChoice&) const = default; };
struct EventDataStatsReset { int32_t level = 0; bool operator==(const EventDataStatsReset&) const = default; };
struct EventDataStatsBuild {
  int32_t level = 0; int32_t melee = 0; int32_t defense = 0; int32_t sword = 0; int32_t zept_fruit = 0;
  bool operator==(const EventDataStatsBuild&) const = default;
};

}  // namespace game
