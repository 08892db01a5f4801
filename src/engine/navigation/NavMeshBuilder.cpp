/*
 * Turns source triangles into packed Detour tiles by running the Recast pipeline once per tile.
 * Build checks the input, marks walkable triangles, lays a grid of square tiles over the bounds
 * and calls BuildTile for each. BuildTile voxelises the triangles near its tile and narrows them
 * step by step to regions, contours, polygons and finally bytes. The tiles share only the
 * read-only TileJob, so none depends on another's result. A tile without walkable surface is
 * skipped, while an error in one tile fails the whole build.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/navigation/NavMeshSourceGeometry.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <memory>

namespace engine {
namespace {

// Passes Recast's errors to the engine log under the source's name and drops its warnings and
// progress messages.
class LoggingContext : public rcContext {
 public:
  explicit LoggingContext(std::string_view source) : rcContext(true), source_(source) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR) Log::Error("{}: navigation build: {}", source_, std::string_view(msg, len));
  }

 private:
  std::string source_;
};

// Recast objects must be released by their own free functions. With these deleters, each early
// return in BuildTile releases what was built so far.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Rounds up to a power of two by filling the bits below the highest one: 5 becomes 4, then 7, then
// 8. The first decrement keeps exact powers, so 8 stays 8.
unsigned int NextPow2(unsigned int v) {
  v--;
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return v + 1;
}
// Rounds down: 8 gives 3, 9 gives 3, and both 0 and 1 give 0.
unsigned int Log2(unsigned int v) {
  unsigned int r = 0;
  while (v >>= 1) ++r;
  return r;
}

// Holds references to the caller's settings and arrays, so it must not outlive the Build call that
// fills it.
struct TileJob {
  const NavMeshBuildSettings& settings;
  const std::vector<float>& verts;
  const std::vector<int>& tris;
  const std::vector<unsigned char>& areas;  // Recast area per triangle (0 = not walkable)
  // One height range serves all tiles, so their voxel layers line up where tiles meet.
  float heightMin;
  float heightMax;
};

// Builds one tile; an empty result with no error means the tile holds no walkable surface.
std::vector<uint8_t> BuildTile(rcContext& ctx, const TileJob& job, int tx, int ty, const float* tileMin,
                               const float* tileMax, int tileCells, int borderCells, std::string& error) {
  const NavMeshBuildSettings& s = job.settings;
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Height and radius round up and climb rounds down, so rounding to cells does not promise the
  // agent more than it can do. The defaults give 20 cells of height, 4 of climb and 3 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // Areas are divided by the area of a cell: with 0.5 m cells, 2 square metres become 8 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = tileCells;
  cfg.borderSize = borderCells;
  // The border lies on both sides: a tile of 64 cells with a border of 6 is voxelised as 76 by 76.
  cfg.width = tileCells + borderCells * 2;
  cfg.height = tileCells + borderCells * 2;
  // A sample distance of 0 makes Recast skip the height samples inside polygons; settings below
  // 0.9 cells are treated as that.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  cfg.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
  // The padding lets the tile see geometry just beyond its edge, so erosion near the edge takes
  // account of obstacles in the neighbouring tile.
  cfg.bmin[0] = tileMin[0] - borderCells * s.cellSize;
  cfg.bmin[1] = job.heightMin;
  cfg.bmin[2] = tileMin[2] - borderCells * s.cellSize;
  cfg.bmax[0] = tileMax[0] + borderCells * s.cellSize;
  cfg.bmax[1] = job.heightMax;
  cfg.bmax[2] = tileMax[2] + borderCells * s.cellSize;

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return {};
  }
  // Only triangles overlapping the padded tile are voxelised.
  std::vector<int> tileTris;
  std::vector<unsigned char> tileAreas;
  const size_t triCount = job.areas.size();
  for (size_t t = 0; t < triCount; ++t) {
    float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
    for (int k = 0; k < 3; ++k) {
      const float* v = &job.verts[static_cast<size_t>(job.tris[t * 3 + k]) * 3];
      minX = std::min(minX, v[0]);
      maxX = std::max(maxX, v[0]);
      minZ = std::min(minZ, v[2]);
      maxZ = std::max(maxZ, v[2]);
    }
    // Compares bounding boxes in the ground plane only. A triangle that touches the padded edge is
    // kept, and one may be kept by several tiles.
    if (maxX < cfg.bmin[0] || minX > cfg.bmax[0] || maxZ < cfg.bmin[2] || minZ > cfg.bmax[2]) continue;
    tileTris.insert(tileTris.end(), {job.tris[t * 3], job.tris[t * 3 + 1], job.tris[t * 3 + 2]});
    tileAreas.push_back(job.areas[t]);
  }
  if (tileAreas.empty()) return {};
  // The full vertex array is passed because tileTris still index into it. Triangles that are not
  // walkable are voxelised too, since they block the space above other surfaces.
  if (!rcRasterizeTriangles(&ctx, job.verts.data(), static_cast<int>(job.verts.size() / 3), tileTris.data(),
                            tileAreas.data(), static_cast<int>(tileAreas.size()), *solid, cfg.walkableClimb)) {
    error = "rasterisation failed";
    return {};
  }
  // This filter makes low obstacles such as kerbs walkable again, so it runs before the two that
  // take away ledges and spans with too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    error = "compact height field failed";
    return {};
  }
  // The compact field replaces the solid one from here on; releasing it now lowers the peak memory
  // of the later steps.
  solid.reset();
  // Erosion pulls the walkable area back from walls by the agent's radius, so that paths can treat
  // the agent as a point. The regions are grown from the distance field, which must therefore be
  // built first.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "region partition failed";
    return {};
  }
  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    error = "contour tracing failed";
    return {};
  }
  if (cset->nconts == 0) return {};
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    error = "polygon mesh failed";
    return {};
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) {
    error = "detail mesh failed";
    return {};
  }
  if (pmesh->npolys == 0) return {};
  // Detour stores vertex indices in 16 bits and keeps 0xffff as a marker. Checking here gives a
  // message that names the cure.
  if (pmesh->nverts >= 0xffff) {
    error = fmt::format("tile ({}, {}) has {} vertices; use a smaller tileSize", tx, ty, pmesh->nverts);
    return {};
  }
  // Recast areas are 1 + the caller's area type; Detour gets the type back and
  // a flag bit per type so that an area mask filters polygons.
  for (int i = 0; i < pmesh->npolys; ++i) {
    const unsigned char a = pmesh->areas[i];
    const unsigned char type = a == RC_NULL_AREA ? 0 : static_cast<unsigned char>(a - 1);
    pmesh->areas[i] = type;
    // Area type 3 arrives as 4, is stored as 3 and gets flag 8. The flags have 16 bits, which is
    // why there can be no more than 16 area types.
    pmesh->flags[i] = static_cast<unsigned short>(1u << type);
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour takes these three in metres, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  params.tileX = tx;
  params.tileY = ty;
  params.tileLayer = 0;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) {
    error = fmt::format("tile ({}, {}) could not be packed", tx, ty);
    return {};
  }
  // Detour allocated the buffer, so it is copied into the vector and given back with dtFree.
  std::vector<uint8_t> bytes(navData, navData + navDataSize);
  dtFree(navData);
  return bytes;
}

}  // namespace

// A failure puts its message in result.error and leaves the data unset, and tiles finished before
// it are discarded.
NavMeshDataResult NavMeshBuilder::Build(const NavMeshSourceGeometry& geometry, const NavMeshBuildSettings& settings,
                                        std::string_view sourceName) {
  NavMeshDataResult result;
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("{}: navigation mesh build failed: {}", sourceName, why);
    return result;
  };
  if (std::string invalid = settings.Validate(); !invalid.empty()) return fail(invalid);
  if (geometry.Empty()) return fail("no source triangles");

  const std::vector<float>& verts = geometry.Vertices();
  const std::vector<int>& tris = geometry.Indices();
  const int vertCount = static_cast<int>(verts.size() / 3);

  // Walkability is decided here, two-sided, so that the source's winding
  // convention (ours is left-handed) does not matter.
  const float walkableCos = std::cos(settings.agentSlope * 3.14159265358979f / 180.0f);
  // Triangles start as not walkable, and those skipped below stay so. They remain in the geometry
  // as obstacles.
  std::vector<unsigned char> areas(geometry.TriangleCount(), RC_NULL_AREA);
  for (size_t t = 0; t < areas.size(); ++t) {
    const uint8_t area = geometry.Areas()[t];
    if (area >= NavMeshArea::kCount) continue;
    const float* a = &verts[static_cast<size_t>(tris[t * 3]) * 3];
    const float* b = &verts[static_cast<size_t>(tris[t * 3 + 1]) * 3];
    const float* c = &verts[static_cast<size_t>(tris[t * 3 + 2]) * 3];
    const float e0[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const float e1[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    const float n[3] = {e0[1] * e1[2] - e0[2] * e1[1], e0[2] * e1[0] - e0[0] * e1[2], e0[0] * e1[1] - e0[1] * e1[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has no normal, and the division below would be by zero.
    if (len <= 0.0f) continue;
    // With a 45 degree limit the cosine is about 0.707: a 30 degree slope has 0.866 and passes, a
    // 60 degree slope has 0.5 and does not. The area is stored one higher because 0 is Recast's
    // mark for not walkable.
    if (std::fabs(n[1]) / len > walkableCos) areas[t] = static_cast<unsigned char>(area + 1);
  }

  float bmin[3], bmax[3];
  rcCalcBounds(verts.data(), vertCount, bmin, bmax);
  // Room above the highest surface for an agent standing on it.
  bmax[1] += settings.agentHeight;
  int gridW = 0, gridH = 0;
  rcCalcGridSize(bmin, bmax, settings.cellSize, &gridW, &gridH);
  const bool tiled = settings.tileSize > 0;
  // Without tiling, the longer side becomes the tile's edge, so one square tile covers the whole
  // grid.
  const int tileCells = tiled ? settings.tileSize : std::max(gridW, gridH);
  // The border covers the erosion radius plus 3 spare cells: 0.5 m at 0.2 m cells gives 3 + 3 = 6.
  // A single tile has no neighbours to match and needs none.
  const int borderCells = tiled ? static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize)) + 3 : 0;
  // Rounds up so the last, partly filled tile is included: 130 cells in tiles of 64 give 3 tiles.
  const int tilesX = (gridW + tileCells - 1) / tileCells;
  const int tilesZ = (gridH + tileCells - 1) / tileCells;
  // Tile and polygon indices share 22 bits, so more tiles leave fewer polygons for each. Ten tiles
  // round up to 16, which takes 4 bits and leaves 18, or 262144 polygons per tile. The cap of 14
  // bits keeps at least 256.
  const unsigned int tileBits = std::min(Log2(NextPow2(static_cast<unsigned int>(tilesX * tilesZ))), 14u);
  // True only when the cap applied, that is with more than 16384 tiles.
  if (static_cast<long>(tilesX) * tilesZ > (1l << tileBits)) return fail("too many tiles; use a larger tileSize");
  const int maxTiles = 1 << tileBits;
  const int maxPolys = 1 << (22 - tileBits);
  const float tileWorld = tileCells * settings.cellSize;

  LoggingContext ctx(sourceName);
  const TileJob job{settings, verts, tris, areas, bmin[1], bmax[1]};
  std::vector<NavMeshData::Tile> tiles;
  for (int z = 0; z < tilesZ; ++z) {
    for (int x = 0; x < tilesX; ++x) {
      const float tileMin[3] = {bmin[0] + x * tileWorld, bmin[1], bmin[2] + z * tileWorld};
      const float tileMax[3] = {bmin[0] + (x + 1) * tileWorld, bmax[1], bmin[2] + (z + 1) * tileWorld};
      std::string error;
      std::vector<uint8_t> bytes = BuildTile(ctx, job, x, z, tileMin, tileMax, tileCells, borderCells, error);
      if (!error.empty()) return fail(error);
      // Tiles carry their own grid position, so leaving one out does not shift the others.
      if (bytes.empty()) continue;
      const auto* header = reinterpret_cast<const dtMeshHeader*>(bytes.data());
      // The packed bytes begin with Detour's header. A polygon number beyond maxPolys would not
      // fit the bits reserved for it above.
      if (header->polyCount > maxPolys) {
        return fail(fmt::format("tile ({}, {}) has {} polygons, more than {}", x, z, header->polyCount, maxPolys));
      }
      tiles.push_back(NavMeshData::Tile{x, z, std::move(bytes)});
    }
  }
  if (tiles.empty()) return fail("no walkable surface in the source triangles");
  // The lower corner of the bounds is the origin the tile positions count from, and the tile size
  // is passed twice because tiles are square.
  result.data = std::make_shared<NavMeshData>(settings, Vector3(bmin[0], bmin[1], bmin[2]), tileWorld, tileWorld,
                                              maxTiles, maxPolys, std::move(tiles));
  return result;
}

}  // namespace engine
