/*
 * Turns OBJ text into an indexed triangle mesh in one pass, line by line. Position, texture
 * coordinate and normal lines fill three separate pools. Face lines look their corners up in those
 * pools, merge identical corners into shared output vertices and append triangles. A face can
 * therefore refer just to items listed above it. The first bad line ends the read with a failure
 * that carries its number.
 */
#include "engine/render/ObjMeshReader.h"

#include <charconv>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace engine {

namespace {

// Cuts the next blank-separated word off the front of the line, so repeated calls walk along it.
// An empty result means the line is used up.
std::string_view NextToken(std::string_view& line) {
  size_t start = 0;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  size_t end = start;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  std::string_view token = line.substr(start, end - start);
  line.remove_prefix(end);
  return token;
}

bool ParseFloat(std::string_view token, float& out) {
  if (token.empty()) return false;
  // from_chars for float is locale-free; strtof is not.
  const char* first = token.data();
  // from_chars does not accept a leading plus sign, so it is stepped over here.
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, token.data() + token.size(), out);
  return ec == std::errc() && ptr == token.data() + token.size() && std::isfinite(out);
}

// Zero is refused because OBJ numbering starts at 1, which leaves 0 free to mean an absent part in
// the corner key.
bool ParseIndex(std::string_view token, long long& out) {
  if (token.empty()) return false;
  const auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), out);
  return ec == std::errc() && ptr == token.data() + token.size() && out != 0;
}

}  // namespace

Result<MeshGeometry> ObjMeshReader::Read(std::string_view text, const std::string& sourceName) {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;
  std::vector<Vector3> normals;
  MeshGeometry mesh;
  bool anyUv = false;
  bool anyNormal = false;
  // One output vertex per distinct corner (position, uv, normal).
  std::map<std::tuple<long long, long long, long long>, uint32_t> corners;
  size_t lineNumber = 0;
  auto fail = [&](const std::string& what) {
    return Result<MeshGeometry>::Failure(sourceName + ": line " + std::to_string(lineNumber) + ": " + what);
  };
  while (!text.empty()) {
    ++lineNumber;
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Files with CRLF line ends leave a carriage return here, which would otherwise stick to the
    // last token.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const std::string_view keyword = NextToken(line);
    if (keyword.empty()) continue;
    if (keyword == "v" || keyword == "vn") {
      float c[3];
      for (float& value : c) {
        if (!ParseFloat(NextToken(line), value))
          return fail("expected three finite numbers after '" + std::string(keyword) + "'");
      }
      (keyword == "v" ? positions : normals).push_back(Vector3(-c[0], c[1], c[2]));
      if (positions.size() > kMaxMeshVertices)
        return fail("more than " + std::to_string(kMaxMeshVertices) + " vertices");
    } else if (keyword == "vt") {
      float u = 0.0f;
      float v = 0.0f;
      if (!ParseFloat(NextToken(line), u) || !ParseFloat(NextToken(line), v))
        return fail("expected two finite numbers after 'vt'");
      uvs.push_back(Vector2(u, v));
    } else if (keyword == "f") {
      std::vector<uint32_t> face;
      for (std::string_view corner = NextToken(line); !corner.empty(); corner = NextToken(line)) {
        long long index[3] = {0, 0, 0};
        // The pool sizes as they stand at this face, since negative numbers count back from the
        // latest item read so far.
        const size_t counts[3] = {positions.size(), uvs.size(), normals.size()};
        for (int part = 0; part < 3; ++part) {
          const size_t slash = corner.find('/');
          const std::string_view piece = corner.substr(0, slash);
          corner.remove_prefix(slash == std::string_view::npos ? corner.size() : slash + 1);
          // An empty texture or normal part, as in 3//7, leaves its index at 0. The position part
          // may not be empty.
          if (piece.empty() && part > 0) continue;
          long long n = 0;
          if (!ParseIndex(piece, n)) return fail("face corner '" + std::string(piece) + "' is not a vertex number");
          const long long count = static_cast<long long>(counts[part]);
          // With 8 positions read, 3 resolves to 2 and -1 resolves to 7. They are stored one
          // higher, as 3 and 8, so both spellings of an item give the same key.
          const long long resolved = n > 0 ? n - 1 : count + n;
          if (resolved < 0 || resolved >= count)
            return fail("face refers to item " + std::to_string(n) + " of " + std::to_string(count));
          index[part] = resolved + 1;
          if (slash == std::string_view::npos) break;
        }
        auto key = std::make_tuple(index[0], index[1], index[2]);
        auto it = corners.find(key);
        // Corners 1/1/1 and 1/2/1 share a position but become two vertices, because the mesh has a
        // single index per corner. The output can thus outgrow the position pool, which is why the
        // cap is tested again here.
        if (it == corners.end()) {
          if (mesh.vertices.size() >= kMaxMeshVertices)
            return fail("more than " + std::to_string(kMaxMeshVertices) + " vertices");
          it = corners.emplace(key, static_cast<uint32_t>(mesh.vertices.size())).first;
          mesh.vertices.push_back(positions[static_cast<size_t>(index[0] - 1)]);
          // Absent parts get a placeholder, keeping the uv and normal arrays the same length as
          // the vertices even when faces mix both forms.
          mesh.uv.push_back(index[1] > 0 ? uvs[static_cast<size_t>(index[1] - 1)] : Vector2());
          mesh.normals.push_back(index[2] > 0 ? normals[static_cast<size_t>(index[2] - 1)] : Vector3());
          anyUv = anyUv || index[1] > 0;
          anyNormal = anyNormal || index[2] > 0;
        }
        face.push_back(it->second);
      }
      if (face.size() < 3) return fail("a face needs at least three corners");
      // Fan, with the winding reversed for the mirrored x.
      for (size_t i = 1; i + 1 < face.size(); ++i) {
        // A face with corners 0 1 2 3 yields the triangles 0 2 1 and 0 3 2.
        mesh.indices.push_back(face[0]);
        mesh.indices.push_back(face[i + 1]);
        mesh.indices.push_back(face[i]);
      }
    }
    // o, g, s, usemtl, mtllib and the rest change no geometry.
  }
  // If no corner named a texture coordinate, the array holds nothing but placeholders and is
  // dropped, which the mesh format reads as having none. The same goes for normals.
  if (!anyUv) mesh.uv.clear();
  if (!anyNormal) mesh.normals.clear();
  if (mesh.indices.empty()) return Result<MeshGeometry>::Failure(sourceName + ": no faces");
  return mesh;
}

}  // namespace engine
