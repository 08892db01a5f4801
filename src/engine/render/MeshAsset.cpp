/*
 * Loads mesh geometry from any of three fields: lists in the JSON, OBJ text, or the path of an OBJ
 * file. Each reader builds a separate MeshGeometry and passes it through Install to SetGeometry,
 * which checks it and stores it with its bounds, so a faulty source does not replace geometry
 * already held. Writing puts the geometry out under "mesh" whichever field it came from, while
 * "objFile" keeps only the path.
 */
#include "engine/render/MeshAsset.h"

#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/JsonText.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/ObjMeshReader.h"

#include <filesystem>

namespace engine {

bool MeshAsset::SetGeometry(MeshGeometry geometry, std::string* error) {
  std::string fault = geometry.Check();
  if (!fault.empty()) {
    if (error) *error = std::move(fault);
    return false;
  }
  // Bounds must come first: the next line moves the geometry's contents away.
  bounds_ = geometry.ComputeBounds();
  // Builds a new const object rather than editing the old one, so another holder of the old
  // pointer keeps unchanged data.
  geometry_ = std::make_shared<const MeshGeometry>(std::move(geometry));
  return true;
}

namespace {

bool Install(MeshAsset& asset, MeshGeometry geometry, LoadContext& ctx) {
  std::string error;
  if (!asset.SetGeometry(std::move(geometry), &error)) {
    ctx.Error(error);
    return false;
  }
  return true;
}

template <class V>
bool ReadList(const Json& mesh, const char* key, std::vector<V>& out, LoadContext& ctx) {
  // A missing list stays empty and is no error here; whether the geometry can do without it is for
  // Check to say.
  if (!mesh.contains(key)) return true;
  FieldScope scope(ctx, key);
  return Codec<std::vector<V>>::Read(mesh[key], out, ctx);
}

}  // namespace

void MeshAsset::Describe(TypeBuilder<MeshAsset>& type) {
  type.FieldWith(
      "mesh",
      [](MeshAsset& asset, const Json& value, LoadContext& ctx) {
        if (!value.is_object()) {
          ctx.Error("expected {\"vertices\": [...], \"indices\": [...]}, got " + JsonKindName(value));
          return false;
        }
        MeshGeometry geometry;
        bool ok = ReadList(value, "vertices", geometry.vertices, ctx);
        // The call stands before && ok so that each list is read, and its errors reported, even
        // after an earlier one failed.
        ok = ReadList(value, "normals", geometry.normals, ctx) && ok;
        ok = ReadList(value, "uv", geometry.uv, ctx) && ok;
        ok = ReadList(value, "indices", geometry.indices, ctx) && ok;
        return ok && Install(asset, std::move(geometry), ctx);
      },
      [](const MeshAsset& asset, Json& out, WriteContext& ctx) {
        const MeshGeometry& g = asset.Geometry();
        out = Json::object();
        Codec<std::vector<Vector3>>::Write(out["vertices"], g.vertices, ctx);
        // Normals and uv are left out when empty, and ReadList takes a missing key as an empty
        // list again.
        if (!g.normals.empty()) Codec<std::vector<Vector3>>::Write(out["normals"], g.normals, ctx);
        if (!g.uv.empty()) Codec<std::vector<Vector2>>::Write(out["uv"], g.uv, ctx);
        Codec<std::vector<uint32_t>>::Write(out["indices"], g.indices, ctx);
      });
  type.FieldWith(
      "obj",
      [](MeshAsset& asset, const Json& value, LoadContext& ctx) {
        // The writer below puts out null, so null must read as no OBJ text and leave the geometry
        // alone.
        if (value.is_null()) return true;
        if (!value.is_string()) {
          ctx.Error("expected the OBJ text as a string, got " + JsonKindName(value));
          return false;
        }
        Result<MeshGeometry> read = ObjMeshReader::Read(value.get<std::string>(), "OBJ text");
        if (!read) {
          ctx.Error(read.Error());
          return false;
        }
        return Install(asset, std::move(read).Value(), ctx);
      },
      // The geometry is written by "mesh".
      [](const MeshAsset&, Json& out, WriteContext&) { out = nullptr; });
  type.FieldWith(
      "objFile",
      [](MeshAsset& asset, const Json& value, LoadContext& ctx) {
        AssetDatabase::FileField file;
        if (!AssetDatabase::ReadFileField(value, ctx, "an OBJ file", "a mesh asset file", file)) return false;
        // With no file named, loading succeeds and leaves the geometry as it is.
        if (file.relative.empty()) return true;
        Result<std::string> text = ReadRegularFile(file.full, file.relative);
        if (!text) {
          ctx.Error(text.Error());
          return false;
        }
        Result<MeshGeometry> read = ObjMeshReader::Read(*text, file.relative);
        if (!read) {
          ctx.Error(read.Error());
          return false;
        }
        asset.objFile_ = file.relative;
        return Install(asset, std::move(read).Value(), ctx);
      },
      [](const MeshAsset& asset, Json& out, WriteContext&) {
        out = asset.objFile_.empty() ? Json(nullptr) : Json(asset.objFile_);
      });
}

}  // namespace engine
