/*
 * Buckets proxies by the square x/z cells their bounds cover, so a narrow query visits a few cells
 * instead of scanning all proxies. Set records a proxy's cell range in entries_ and lists it in
 * those cells; Unlink later reads that record to find the lists again, so the two must agree.
 * Cells are created on first use and stay in the table when emptied. Query writes stamps to drop
 * duplicates, so two queries on one grid must not overlap in time.
 */
#include "engine/physics/internal/ProxyGrid.h"

#include <algorithm>

namespace engine::detail {

namespace {

// Wider than this many cells on either axis: kept in the list of large proxies.
constexpr int32_t kLargeSpan = 8;
// Cell coordinates stay well inside int32 (and never form the empty key).
constexpr float kCellLimit = 1.0e9f;

int32_t CellCoordinate(float v) {
  // NaN (a broken transform) fails the first test and lands in the lowest
  // cell, rather than anywhere undefined.
  const float clamped = v > -kCellLimit ? (v < kCellLimit ? v : kCellLimit) : -kCellLimit;
  const auto truncated = static_cast<int32_t>(clamped);
  // Truncation rounds towards zero, so negative fractions need one less to get a floor: -0.5
  // truncates to 0 and becomes cell -1, while 2.7 stays in cell 2.
  return truncated - (clamped < static_cast<float>(truncated) ? 1 : 0);
}

uint64_t KeyOf(int32_t x, int32_t z) {
  // Going through uint32_t stops a negative z from sign-extending over the bits that hold x.
  return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(z);
}

size_t HashOf(uint64_t key, size_t mask) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask; }

}  // namespace

ProxyGrid::CellRange ProxyGrid::RangeOf(const Bounds& box) const {
  const Vector3& c = box.center;
  const Vector3& e = box.extents;
  return {CellCoordinate((c.x - e.x) * inverseCell_), CellCoordinate((c.z - e.z) * inverseCell_),
          CellCoordinate((c.x + e.x) * inverseCell_), CellCoordinate((c.z + e.z) * inverseCell_)};
}

std::vector<int>* ProxyGrid::FindCell(int32_t x, int32_t z) {
  const uint64_t key = KeyOf(x, z);
  const size_t mask = keys_.size() - 1;
  // The probe ends because CellAt keeps the table at most half full, so an empty key turns up.
  for (size_t i = HashOf(key, mask);; i = (i + 1) & mask) {
    if (keys_[i] == key) return &cells_[static_cast<size_t>(slots_[i])];
    if (keys_[i] == kEmpty) return nullptr;
  }
}

std::vector<int>& ProxyGrid::CellAt(int32_t x, int32_t z) {
  // Growing comes before probing because it changes the mask and so the place of the keys. With
  // 256 keys it happens once 128 cells exist. The returned reference lasts only until a later call
  // adds a cell.
  if ((cells_.size() + 1) * 2 > keys_.size()) GrowTable();
  const uint64_t key = KeyOf(x, z);
  const size_t mask = keys_.size() - 1;
  for (size_t i = HashOf(key, mask);; i = (i + 1) & mask) {
    if (keys_[i] == key) return cells_[static_cast<size_t>(slots_[i])];
    if (keys_[i] != kEmpty) continue;
    keys_[i] = key;
    slots_[i] = static_cast<int32_t>(cells_.size());
    cells_.emplace_back();
    return cells_.back();
  }
}

void ProxyGrid::GrowTable() {
  std::vector<uint64_t> keys(keys_.size() * 2, kEmpty);
  std::vector<int32_t> slots(keys.size(), -1);
  const size_t mask = keys.size() - 1;
  for (size_t j = 0; j < keys_.size(); ++j) {
    if (keys_[j] == kEmpty) continue;
    size_t i = HashOf(keys_[j], mask);
    while (keys[i] != kEmpty) i = (i + 1) & mask;
    keys[i] = keys_[j];
    slots[i] = slots_[j];
  }
  keys_.swap(keys);
  slots_.swap(slots);
}

void ProxyGrid::Unlink(int proxy, const Entry& entry) {
  auto drop = [proxy](std::vector<int>& list) {
    const auto it = std::find(list.begin(), list.end(), proxy);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
  };
  if (entry.large) {
    drop(large_);
    return;
  }
  for (int32_t x = entry.range.x0; x <= entry.range.x1; ++x) {
    for (int32_t z = entry.range.z0; z <= entry.range.z1; ++z) {
      if (std::vector<int>* cell = FindCell(x, z)) drop(*cell);
    }
  }
}

void ProxyGrid::Set(int proxy, const Bounds& bounds) {
  if (proxy < 0) return;
  if (entries_.size() <= static_cast<size_t>(proxy)) entries_.resize(static_cast<size_t>(proxy) + 1);
  Entry& entry = entries_[static_cast<size_t>(proxy)];
  const CellRange range = RangeOf(bounds);
  // Ends are inclusive, so a difference of 8 means nine cells: 0 to 7 is still small, 0 to 8 is
  // large.
  const bool large = static_cast<int64_t>(range.x1) - range.x0 >= kLargeSpan ||
                     static_cast<int64_t>(range.z1) - range.z0 >= kLargeSpan;
  // A large proxy that stays large skips even the range update; its stored range goes stale, but
  // nothing reads the range of a large entry.
  if (entry.present && entry.large == large && (large || entry.range == range)) return;
  if (entry.present) Unlink(proxy, entry);
  entry.present = true;
  entry.large = large;
  entry.range = range;
  if (large) {
    large_.push_back(proxy);
    return;
  }
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) CellAt(x, z).push_back(proxy);
  }
}

void ProxyGrid::Remove(int proxy) {
  if (proxy < 0 || entries_.size() <= static_cast<size_t>(proxy)) return;
  Entry& entry = entries_[static_cast<size_t>(proxy)];
  if (!entry.present) return;
  Unlink(proxy, entry);
  entry = Entry{};
}

void ProxyGrid::Query(const Bounds& box, std::vector<int>& out) {
  // After the counter wraps, old stamps could equal a new query number and hide proxies, so all
  // are cleared and counting restarts at 1.
  if (++stamp_ == 0) {
    for (Entry& entry : entries_) entry.stamp = 0;
    stamp_ = 1;
  }
  for (int proxy : large_) out.push_back(proxy);
  const CellRange range = RangeOf(box);
  // A query box wider than the large span would walk many empty cells: it
  // is a rare, world-sized question, so it gets every proxy instead.
  if (static_cast<int64_t>(range.x1) - range.x0 >= kLargeSpan ||
      static_cast<int64_t>(range.z1) - range.z0 >= kLargeSpan) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].present && !entries_[i].large) out.push_back(static_cast<int>(i));
    }
    return;
  }
  for (int32_t x = range.x0; x <= range.x1; ++x) {
    for (int32_t z = range.z0; z <= range.z1; ++z) {
      std::vector<int>* cell = FindCell(x, z);
      if (!cell) continue;
      for (int proxy : *cell) {
        Entry& entry = entries_[static_cast<size_t>(proxy)];
        // A proxy spanning several cells can be met once in each; the stamp lets only the first
        // through.
        if (entry.stamp == stamp_) continue;
        entry.stamp = stamp_;
        out.push_back(proxy);
      }
    }
  }
}

}  // namespace engine::detail
