/*
 * Mends a loaded player record in place so that its numbers, island flags, mastery arrays and
 * ticket time can be used without further range checks. Check runs the repairs in order and
 * collects one line for each through the Repairs helper, which also logs it. The ticket time is
 * tested with ParseLocalDateTime, which accepts one fixed layout and real calendar days.
 */
#include "Human/Player/PlayerRecordCheck.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fmt/format.h>

namespace game {

namespace {

class Repairs {
 public:
  // A value already in range returns early and leaves no repair line; a level of 0 becomes 1 and
  // is noted with both numbers.
  void Clamp(int& value, int low, int high, const char* field) {
    const int mended = std::clamp(value, low, high);
    if (mended == value) return;
    Note(fmt::format("'{}' was {}, read as {}", field, value, mended));
    value = mended;
  }
  void Note(std::string what) {
    // Logged before the push, because the move leaves the string unspecified.
    engine::Log::Warning("saved record 'PlayerData': {}", what);
    lines.push_back(std::move(what));
  }
  std::vector<std::string> lines;
};

template <class T>
void Shorten(std::vector<T>& values, size_t count, const char* field, Repairs& repairs) {
  if (values.size() <= count) return;
  repairs.Note(fmt::format("'{}' has {} entries, only the first {} pair with the other mastery arrays", field,
                           values.size(), count));
  values.resize(count);
}

}  // namespace

std::vector<std::string> PlayerRecordCheck::Check(PlayerData& data, size_t islandCount) {
  Repairs repairs;
  repairs.Clamp(data.level, kMinLevel, kMaxLevel, "level");
  repairs.Clamp(data.exp, 0, std::numeric_limits<int>::max(), "exp");
  repairs.Clamp(data.stat_point_available, 0, std::numeric_limits<int>::max(), "stat_point_available");
  repairs.Clamp(data.base_sp_melee, kMinAttribute, kMaxAttribute, "base_sp_melee");
  repairs.Clamp(data.base_sp_defense, kMinAttribute, kMaxAttribute, "base_sp_defense");
  repairs.Clamp(data.base_sp_sword, kMinAttribute, kMaxAttribute, "base_sp_sword");
  repairs.Clamp(data.base_sp_gun, kMinAttribute, kMaxAttribute, "base_sp_gun");
  repairs.Clamp(data.base_sp_fruit, kMinAttribute, kMaxAttribute, "base_sp_fruit");
  repairs.Clamp(data.gold, 0, kMaxGold, "gold");
  repairs.Clamp(data.ticket, 0, kMaxTicket, "ticket");

  // Saved flags beyond the world's islands stay: the save step writes them back untouched.
  if (data.island_unlock_order.size() < islandCount) {
    repairs.Note(fmt::format("'island_unlock_order' has {} flags for {} islands, the missing ones read as locked",
                             data.island_unlock_order.size(), islandCount));
    data.island_unlock_order.resize(islandCount, false);
  }
  // Comes after the resize, so an empty list has been filled with locked flags by now and its
  // first one is opened here. With no islands and no flags there is nothing to index.
  if (!data.island_unlock_order.empty() && !data.island_unlock_order[0]) {
    repairs.Note("'island_unlock_order' had the first island locked, read as open");
    data.island_unlock_order[0] = true;
  }

  // The three arrays are parallel: entry i of each describes the same weapon. Sizes 3, 2 and 3
  // give 2, so the third id and the third exp are dropped. The count is taken before any array is
  // cut.
  const size_t paired = std::min(
      {data.weaponsMastery_unique_id.size(), data.weaponsMastery_level.size(), data.weaponsMastery_exp.size()});
  Shorten(data.weaponsMastery_unique_id, paired, "weaponsMastery_unique_id", repairs);
  Shorten(data.weaponsMastery_level, paired, "weaponsMastery_level", repairs);
  Shorten(data.weaponsMastery_exp, paired, "weaponsMastery_exp", repairs);

  if (!data.lastTimeFreeTicket.empty() && !ParseLocalDateTime(data.lastTimeFreeTicket)) {
    repairs.Note(fmt::format("'lastTimeFreeTicket' \"{}\" is not a date and time, read as empty",
                             data.lastTimeFreeTicket.substr(0, 40)));
    data.lastTimeFreeTicket.clear();
  }
  // A member of a local is not moved implicitly on return, so without std::move the lines would be
  // copied.
  return std::move(repairs.lines);
}

std::optional<std::time_t> PlayerRecordCheck::ParseLocalDateTime(const std::string& text) {
  // The layout is exactly 19 characters, which also keeps every fixed index below inside the
  // string.
  if (text.size() != 19) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool separator = i == 4 || i == 7 || i == 10 || i == 13 || i == 16;
    const char c = text[i];
    const char expected = i == 10 ? ' ' : (i == 13 || i == 16) ? ':' : '-';
    if (separator ? c != expected : (c < '0' || c > '9')) return std::nullopt;
  }
  auto number = [&](size_t at, size_t length) {
    int value = 0;
    for (size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so 2024-03 is stored as 124 and 2, and month
  // 00 turns into -1 and is refused below.
  local.tm_year = number(0, 4) - 1900;
  local.tm_mon = number(5, 2) - 1;
  local.tm_mday = number(8, 2);
  local.tm_hour = number(11, 2);
  local.tm_min = number(14, 2);
  local.tm_sec = number(17, 2);
  // A negative value leaves it to mktime to work out whether daylight saving applies on that date.
  local.tm_isdst = -1;
  if (local.tm_mon < 0 || local.tm_mon > 11 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60)
    return std::nullopt;
  // mktime normalises its argument in place, so the requested day and month are kept for the
  // comparison.
  const std::tm asked = local;
  const std::time_t when = std::mktime(&local);
  // mktime rolls 31 February over into March: a day the calendar lacks is no date.
  if (when == static_cast<std::time_t>(-1) || local.tm_mday != asked.tm_mday || local.tm_mon != asked.tm_mon)
    return std::nullopt;
  return when;
}

}  // namespace game
