#pragma once
// Private to engine_navigation: the Detour objects behind a NavMeshInstance.
// Include only from this library's .cpp files.

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/internal/NavCrowd.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>

namespace engine {

struct NavMeshRuntime {
  std::shared_ptr<const NavMeshData> data;
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  std::unique_ptr<NavCrowd> crowd;
  Vector3 halfExtents;
  // Crowd filter slot per area mask; slot 0 is every area.
  int filterMasks[NavCrowd::kMaxFilters] = {-1};
  int filterSlotsUsed = 1;

  // The crowd filter slot for `areaMask`, made on first use; slot 0 when all 16 are taken.
  int FilterSlot(int areaMask) {
    const int mask = static_cast<int>(static_cast<unsigned int>(areaMask) & 0xffffu);
    if (mask == 0xffff) return 0;
    for (int i = 1; i < filterSlotsUsed; ++i) {
      if (filterMasks[i] == mask) return i;
    }
    if (filterSlotsUsed == NavCrowd::kMaxFilters) return 0;
    const int slot = filterSlotsUsed++;
    filterMasks[slot] = mask;
    crowd->Filter(slot).setIncludeFlags(static_cast<unsigned short>(mask));
    return slot;
  }

  ~NavMeshRuntime() {
    crowd.reset();
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
  }

  static dtQueryFilter FilterFor(int areaMask) {
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned int>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
  }
};

struct DtVec {
  float v[3];
  explicit DtVec(const Vector3& p) : v{p.x, p.y, p.z} {}
  DtVec() : v{0.0f, 0.0f, 0.0f} {}
  operator const float*() const { return v; }
  operator float*() { return v; }
};
inline Vector3 FromDt(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace engine
