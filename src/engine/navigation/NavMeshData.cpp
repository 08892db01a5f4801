/*
 * Turns a baked mesh into one binary blob and back, and moves that blob to and from disk.
 * Serialize writes the payload (settings, grid parameters, tiles) into one Writer and then puts a
 * header with its size and checksum in front. Deserialize runs the same sequence through a Reader,
 * checking the header first, then the settings, then each tile, and hands out a mesh only when the
 * whole blob has passed. The two must list fields in the same order, because the format carries no
 * field tags. Errors travel as strings: an empty one from SaveToFile means success, while a failed
 * load leaves the result's data null.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/core/serialization/JsonText.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// 32-bit FNV-1a over the raw bytes: xor first, then multiply, with unsigned wraparound. It catches
// accidental damage. Changing the constants or the order of the two steps would make existing
// files fail their checksum. Empty input gives the starting value.
uint32_t Fnv1a(const uint8_t* data, size_t size) {
  uint32_t hash = 2166136261u;
  for (size_t i = 0; i < size; ++i) {
    hash ^= data[i];
    hash *= 16777619u;
  }
  return hash;
}

// Grows a byte vector by copying values in their in-memory layout, so the file takes the host's
// byte order and holds no padding between fields.
class Writer {
 public:
  void U32(uint32_t v) { Raw(&v, 4); }
  void I32(int32_t v) { Raw(&v, 4); }
  void F32(float v) { Raw(&v, 4); }
  void Raw(const void* p, size_t n) {
    // An empty vector may return a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (n == 0) return;
    const size_t at = bytes.size();
    bytes.resize(at + n);
    std::memcpy(bytes.data() + at, p, n);
  }
  std::vector<uint8_t> bytes;
};

// Bounds-checked cursor over bytes it does not own; the buffer must outlive it. A read that does
// not fit returns false and leaves both the cursor and the target untouched.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool U32(uint32_t& v) { return Raw(&v, 4); }
  bool I32(int32_t& v) { return Raw(&v, 4); }
  bool F32(float& v) { return Raw(&v, 4); }
  bool Raw(void* p, size_t n) {
    // pos_ stays at or below size_, so this subtraction cannot wrap, whereas pos_ + n could
    // overflow for a huge n.
    if (size_ - pos_ < n) return false;
    std::memcpy(p, data_ + pos_, n);
    pos_ += n;
    return true;
  }
  size_t Remaining() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

constexpr size_t kHeaderSize = 16;  // magic, version, payload size, checksum

// The byte count Detour's tile layout implies for a header; addTile trusts the
// header, so a tile whose counts disagree with its size would be read out of bounds.
bool TileSizeMatches(const std::vector<uint8_t>& bytes, std::string& why) {
  if (bytes.size() < sizeof(dtMeshHeader)) {
    why = "tile shorter than its header";
    return false;
  }
  dtMeshHeader h;
  // Copied out rather than cast in place, so reading the fields does not depend on how the byte
  // buffer is aligned.
  std::memcpy(&h, bytes.data(), sizeof(h));
  // The size sum below describes this one tile layout, so another magic or version has to be
  // turned away first.
  if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) {
    why = "tile is not a supported Detour tile";
    return false;
  }
  const int counts[] = {h.polyCount,       h.vertCount,      h.maxLinkCount, h.detailMeshCount,
                        h.detailVertCount, h.detailTriCount, h.bvNodeCount,  h.offMeshConCount};
  // Bounding each count at 1048576 also keeps the products below within int range, since the
  // element types are at most a few dozen bytes. A negative count would otherwise become a huge
  // size.
  for (int c : counts) {
    if (c < 0 || c > (1 << 20)) {
      why = "tile counts out of range";
      return false;
    }
  }
  // Each section is rounded up to 4 bytes by itself, as Detour lays them out. For example, 10
  // vertices add 10 * 12 = 120 bytes, and 5 detail triangles add 20.
  const size_t expected = static_cast<size_t>(dtAlign4(sizeof(dtMeshHeader))) +
                          dtAlign4(static_cast<int>(sizeof(float) * 3 * h.vertCount)) +
                          dtAlign4(static_cast<int>(sizeof(dtPoly) * h.polyCount)) +
                          dtAlign4(static_cast<int>(sizeof(dtLink) * h.maxLinkCount)) +
                          dtAlign4(static_cast<int>(sizeof(dtPolyDetail) * h.detailMeshCount)) +
                          dtAlign4(static_cast<int>(sizeof(float) * 3 * h.detailVertCount)) +
                          dtAlign4(static_cast<int>(4 * h.detailTriCount)) +
                          dtAlign4(static_cast<int>(sizeof(dtBVNode) * h.bvNodeCount)) +
                          dtAlign4(static_cast<int>(sizeof(dtOffMeshConnection) * h.offMeshConCount));
  if (expected != bytes.size()) {
    why = fmt::format("tile size {} does not match its header ({})", bytes.size(), expected);
    return false;
  }
  return true;
}

}  // namespace

NavMeshData::NavMeshData(NavMeshBuildSettings settings, Vector3 origin, float tileWidth, float tileHeight, int maxTiles,
                         int maxPolysPerTile, std::vector<Tile> tiles)
    : settings_(settings),
      origin_(origin),
      tileWidth_(tileWidth),
      tileHeight_(tileHeight),
      maxTiles_(maxTiles),
      maxPolysPerTile_(maxPolysPerTile),
      tiles_(std::move(tiles)) {}

// The fixed part of the payload is 84 bytes: 12 floats (48), tile size (4), origin (12), tile
// width and height (8), the two limits (8) and the tile count (4). Each tile then adds 12 bytes
// plus its data, so a single 1000-byte tile gives a payload of 1096 and a file of 1112 bytes.
std::vector<uint8_t> NavMeshData::Serialize() const {
  Writer p;
  const NavMeshBuildSettings& s = settings_;
  // The order must match the floats array in Deserialize. A swap here would still pass the
  // checksum and load values into the wrong settings.
  for (float f :
       {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight, s.minRegionArea,
        s.mergeRegionArea, s.maxEdgeLength, s.maxSimplificationError, s.detailSampleDistance, s.detailSampleMaxError}) {
    p.F32(f);
  }
  p.I32(s.tileSize);
  p.F32(origin_.x);
  p.F32(origin_.y);
  p.F32(origin_.z);
  p.F32(tileWidth_);
  p.F32(tileHeight_);
  p.I32(maxTiles_);
  p.I32(maxPolysPerTile_);
  p.U32(static_cast<uint32_t>(tiles_.size()));
  for (const Tile& t : tiles_) {
    p.I32(t.x);
    p.I32(t.y);
    p.U32(static_cast<uint32_t>(t.bytes.size()));
    p.Raw(t.bytes.data(), t.bytes.size());
  }
  // The header comes second because it needs the finished payload's size and checksum.
  Writer out;
  out.U32(kFileMagic);
  out.U32(kFileVersion);
  out.U32(static_cast<uint32_t>(p.bytes.size()));
  out.U32(Fnv1a(p.bytes.data(), p.bytes.size()));
  out.Raw(p.bytes.data(), p.bytes.size());
  // A member of a local is not moved implicitly on return; without std::move the whole buffer
  // would be copied.
  return std::move(out.bytes);
}

std::string NavMeshData::SaveToFile(const std::string& path) const {
  const std::vector<uint8_t> bytes = Serialize();
  const std::string temp = path + ".tmp";
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return fmt::format("{}: cannot open for writing", temp);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Writes are buffered, so a full disk may only show up on flush; checking the stream
    // afterwards keeps an incomplete file from replacing the old one.
    file.flush();
    if (!file) return fmt::format("{}: write failed", temp);
  }
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing, which keeps the
  // string-based error contract.
  std::filesystem::rename(temp, path, ec);
  if (ec) return fmt::format("{}: cannot move into place: {}", path, ec.message());
  return {};
}

NavMeshDataResult NavMeshData::Deserialize(const std::vector<uint8_t>& bytes, std::string_view sourceName) {
  NavMeshDataResult result;
  // Sets only the error and leaves data null, so Ok() is false on each path that goes through
  // here.
  auto fail = [&](const std::string& why) {
    result.error = fmt::format("{}: baked navigation mesh rejected: {}", sourceName, why);
    return result;
  };
  Reader header(bytes.data(), bytes.size());
  uint32_t magic = 0, version = 0, payloadSize = 0, checksum = 0;
  if (!header.U32(magic) || !header.U32(version) || !header.U32(payloadSize) || !header.U32(checksum)) {
    return fail("file shorter than its header");
  }
  if (magic != kFileMagic) return fail("not a navigation mesh file (bad magic)");
  if (version != kFileVersion) return fail(fmt::format("version {} is not the supported {}", version, kFileVersion));
  // The four header reads succeeded, so there are at least 16 bytes and the subtraction cannot
  // wrap. The exact match rejects both cut-off and padded files.
  if (payloadSize != bytes.size() - kHeaderSize) {
    return fail(fmt::format("payload is {} bytes, header says {}", bytes.size() - kHeaderSize, payloadSize));
  }
  const uint8_t* payload = bytes.data() + kHeaderSize;
  if (Fnv1a(payload, payloadSize) != checksum) return fail("checksum mismatch (file is corrupt)");

  Reader r(payload, payloadSize);
  NavMeshBuildSettings s;
  float* floats[] = {
      &s.agentRadius,          &s.agentHeight,         &s.agentClimb,      &s.agentSlope,    &s.cellSize,
      &s.cellHeight,           &s.minRegionArea,       &s.mergeRegionArea, &s.maxEdgeLength, &s.maxSimplificationError,
      &s.detailSampleDistance, &s.detailSampleMaxError};
  for (float* f : floats) {
    if (!r.F32(*f)) return fail("truncated settings");
  }
  int32_t tileSize = 0, maxTiles = 0, maxPolys = 0;
  Vector3 origin;
  float tileWidth = 0, tileHeight = 0;
  uint32_t tileCount = 0;
  if (!r.I32(tileSize) || !r.F32(origin.x) || !r.F32(origin.y) || !r.F32(origin.z) || !r.F32(tileWidth) ||
      !r.F32(tileHeight) || !r.I32(maxTiles) || !r.I32(maxPolys) || !r.U32(tileCount)) {
    return fail("truncated mesh parameters");
  }
  s.tileSize = tileSize;
  if (!s.Validate().empty()) return fail("invalid build settings: " + s.Validate());
  // maxTiles is tested for being positive before the cast to unsigned. The negated comparisons
  // also reject NaN, which `tileWidth <= 0` would let through.
  if (maxTiles <= 0 || maxPolys <= 0 || tileCount == 0 || tileCount > static_cast<uint32_t>(maxTiles) ||
      !(tileWidth > 0.0f) || !(tileHeight > 0.0f)) {
    return fail("invalid mesh parameters");
  }
  std::vector<Tile> tiles(tileCount);
  for (uint32_t i = 0; i < tileCount; ++i) {
    Tile& t = tiles[i];
    uint32_t size = 0;
    // Checking size against the remaining bytes before the resize stops a bad length from causing
    // a huge allocation, and it is why the result of the Raw call below needs no check.
    if (!r.I32(t.x) || !r.I32(t.y) || !r.U32(size) || size > r.Remaining()) {
      return fail(fmt::format("tile {} truncated", i));
    }
    t.bytes.resize(size);
    r.Raw(t.bytes.data(), size);
    std::string why;
    if (!TileSizeMatches(t.bytes, why)) return fail(fmt::format("tile {}: {}", i, why));
  }
  // The payload must be used up exactly; leftover bytes mean that the tile count and the data
  // disagree.
  if (r.Remaining() != 0) return fail("trailing bytes after the last tile");
  result.data = std::make_shared<NavMeshData>(s, origin, tileWidth, tileHeight, maxTiles, maxPolys, std::move(tiles));
  return result;
}

NavMeshDataResult NavMeshData::LoadFromFile(const std::string& path) {
  // A regular file only: a FIFO or a device in its place must not block or fill memory.
  Result<std::string> text = ReadRegularFile(path, path);
  if (!text) {
    NavMeshDataResult result;
    result.error = fmt::format("cannot read baked navigation mesh: {}", text.Error());
    return result;
  }
  const std::vector<uint8_t> bytes(text->begin(), text->end());
  // The path doubles as the source name, so validation errors say which file was rejected.
  return Deserialize(bytes, path);
}

}  // namespace engine
