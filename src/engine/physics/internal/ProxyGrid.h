#pragma once
// A flat grid over the ground plane (x, z) holding proxy bounds: what the
// character controller and the contact pass ask "what is near here?". A
// moved proxy costs nothing while it stays in the same cells, which is most
// moves, so controllers update it on every Move while Bullet's tree is
// brought up to date once per step. Proxies wider than a few cells (floors,
// terrains) sit in one list every query checks.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"

namespace engine::detail {

class ProxyGrid {
 public:
  explicit ProxyGrid(float cellSize) : inverseCell_(1.0f / cellSize) {}

  // Inserts or moves a proxy.
  void Set(int proxy, const Bounds& bounds);
  void Remove(int proxy);
  // Appends every proxy whose cells meet `box`'s, each once, in no
  // particular order (candidates: the caller tests the bounds).
  void Query(const Bounds& box, std::vector<int>& out);

 private:
  struct CellRange {
    int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool operator==(const CellRange&) const = default;
  };
  struct Entry {
    CellRange range;
    bool present = false;
    bool large = false;
    uint32_t stamp = 0;
  };
  CellRange RangeOf(const Bounds& box) const;
  std::vector<int>& CellAt(int32_t x, int32_t z);
  std::vector<int>* FindCell(int32_t x, int32_t z);
  void Unlink(int proxy, const Entry& entry);
  void GrowTable();

  float inverseCell_;
  std::vector<Entry> entries_;  // by proxy index
  std::vector<int> large_;
  // Open-addressed cell table: keys_[i] names the cell whose list is cells_[slots_[i]].
  std::vector<uint64_t> keys_ = std::vector<uint64_t>(256, kEmpty);
  std::vector<int32_t> slots_ = std::vector<int32_t>(256, -1);
  std::vector<std::vector<int>> cells_;
  uint32_t stamp_ = 0;
  static constexpr uint64_t kEmpty = 0x8000000080000000ull;  // cell (INT32_MIN, INT32_MIN): out of reach
};

}  // namespace engine::detail
