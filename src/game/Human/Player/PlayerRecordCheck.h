#pragma once
// The saved player record is read from a file the user can reach: before any
// value of it is applied, each field is brought into the range play keeps it
// in, and every repair is logged with the field it touched.

#include "DataSaving/PlayerData.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PlayerRecordCheck final {
 public:
  static constexpr int kMinLevel = 1;
  static constexpr int kMaxLevel = 2549;  // the last level experience can reach
  static constexpr int kMinAttribute = 1;
  static constexpr int kMaxAttribute = 2551;  // a point may still land on the level cap
  static constexpr int kMaxTicket = 9'999;
  static constexpr int kMaxGold = 999'999'999;

  // Mends the record in place and returns one line per repair (also logged as
  // warnings). islandCount is the number of island detectors in the world:
  // an island with no saved flag reads as locked, except the first, where
  // every player starts, which is always open.
  static std::vector<std::string> Check(PlayerData& data, size_t islandCount);

  // "YYYY-MM-DD hh:mm:ss" as the local time it names; none for anything else.
  static std::optional<std::time_t> ParseLocalDateTime(const std::string& text);
};

}  // namespace game
