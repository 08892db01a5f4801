#pragma once
// A baked navigation mesh: the Detour tiles produced by NavMeshBuilder plus
// the settings they were built with. Immutable once made; shared by every
// surface showing it. Saved as one binary file (see docs/areas/navigation.md).

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshBuildSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NavMeshData;

struct NavMeshDataResult {
  std::shared_ptr<const NavMeshData> data;
  std::string error;  // names the file or source on failure
  bool Ok() const { return data != nullptr; }
};

class NavMeshData {
 public:
  static constexpr uint32_t kFileMagic = 0x4853454Eu;  // "NESH" little endian
  static constexpr uint32_t kFileVersion = 1;

  struct Tile {
    int x = 0;
    int y = 0;
    std::vector<uint8_t> bytes;  // one Detour tile, native little-endian layout
  };

  NavMeshData(NavMeshBuildSettings settings, Vector3 origin, float tileWidth, float tileHeight, int maxTiles,
              int maxPolysPerTile, std::vector<Tile> tiles);

  const NavMeshBuildSettings& Settings() const { return settings_; }
  const Vector3& Origin() const { return origin_; }
  float TileWidth() const { return tileWidth_; }
  float TileHeight() const { return tileHeight_; }
  int MaxTiles() const { return maxTiles_; }
  int MaxPolysPerTile() const { return maxPolysPerTile_; }
  const std::vector<Tile>& Tiles() const { return tiles_; }

  std::vector<uint8_t> Serialize() const;
  // Writes atomically enough for a build tool: a temporary file renamed into place.
  std::string SaveToFile(const std::string& path) const;  // empty on success

  // Validates the header, sizes, checksum and every tile before accepting it.
  static NavMeshDataResult Deserialize(const std::vector<uint8_t>& bytes, std::string_view sourceName);
  static NavMeshDataResult LoadFromFile(const std::string& path);

 private:
  NavMeshBuildSettings settings_;
  Vector3 origin_;
  float tileWidth_ = 0.0f;
  float tileHeight_ = 0.0f;
  int maxTiles_ = 0;
  int maxPolysPerTile_ = 0;
  std::vector<Tile> tiles_;
};

}  // namespace engine
