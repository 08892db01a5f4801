/*
 * Loads data assets from JSON on first request, owns them by id and hands out borrowed pointers.
 * Find answers from the loaded map, then from the remembered failures, and only then goes to Load,
 * which checks the id, parses the file, creates the object through the type registry and reads its
 * fields. Reading a field can call Find for another asset, so Load may be entered again before it
 * returns. Registry and folder should be set before the first load, since neither setter reloads
 * what is already held.
 */
#include "engine/core/serialization/AssetDatabase.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/ContentFile.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/SceneBuilder.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <algorithm>
#include <filesystem>

namespace engine {

AssetDatabase::AssetDatabase(World& world) : world_(world), registry_(&TypeRegistry::Instance()) {}
AssetDatabase::~AssetDatabase() = default;

AssetDatabase& AssetDatabase::Current() { return World::Current().GetOrAddSystem<AssetDatabase>(); }

std::string AssetDatabase::AssetsFolder() const { return folder_.empty() ? AppPaths::ContentPath("assets") : folder_; }

bool AssetDatabase::ReadFileField(const Json& value, LoadContext& ctx, const std::string& what,
                                  const std::string& owner, FileField& out) {
  out = {};
  if (value.is_null()) return true;
  if (!value.is_string() || value.get<std::string>().empty()) {
    ctx.Error("expected a path below the assets folder, got " + JsonKindName(value));
    return false;
  }
  const std::string relative = value.get<std::string>();
  const std::filesystem::path path(relative);
  // The search is on plain text, so ".." is refused anywhere, even inside a name such as "a..b".
  if (path.is_absolute() || relative.find("..") != std::string::npos) {
    ctx.Error("'" + relative + "' must be a path below the assets folder");
    return false;
  }
  // The path is resolved against the folder of the database doing the load; a context without one
  // has no folder to offer.
  if (!ctx.assets) {
    ctx.Error(what + " can only be named by " + owner);
    return false;
  }
  out.relative = relative;
  out.full = std::filesystem::path(ctx.assets->AssetsFolder()) / path;
  return true;
}

// In a cycle where A names B and B names A, the inner Find(A) returns A from the map with its
// fields still partly read. B's OnEnable then runs before A is complete.
DataAsset* AssetDatabase::Find(const std::string& id) {
  if (auto it = assets_.find(id); it != assets_.end()) return it->second.asset.get();
  if (failures_.count(id)) return nullptr;
  return Load(id);
}

// Takes ownership of a non-null asset. An asset already held under `id` is destroyed, so pointers
// to it end here. An earlier failure stays in failures_, but Find looks in assets_ first and
// returns the adopted one.
void AssetDatabase::Adopt(std::unique_ptr<DataAsset> asset, const std::string& id) {
  DataAsset* raw = asset.get();
  raw->assetId_ = id;
  if (raw->GetName().empty()) raw->SetName(std::filesystem::path(id).filename().string());
  if (!raw->GetTypeInfo()) raw->SetTypeInfo(registry_->FindFor(*raw));
  Entry& entry = assets_[id];
  entry.asset = std::move(asset);
  entry.enabled = true;
  raw->OnEnable();
}

DataAsset* AssetDatabase::Load(const std::string& id) {
  const std::string file = "assets/" + id + ".json";
  const std::string path = (std::filesystem::path(AssetsFolder()) / (id + ".json")).string();
  auto fail = [&](const std::string& error) -> DataAsset* {
    Log::Error("{}", error);
    failures_[id] = error;
    assets_.erase(id);
    return nullptr;
  };
  if (!IsContentId(id)) return fail(file + ": not an asset id (a path inside assets/, without '..')");
  Json document;
  std::string error;
  if (!ReadJsonFile(path, file, document, error)) return fail(error);
  if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
    return fail(file + ": a data asset is {\"type\": \"TypeName\", \"fields\": {...}}");
  }
  const std::string typeName = document["type"].get<std::string>();
  const TypeInfo* type = registry_->Find(typeName);
  if (!type) return fail(file + ": unknown type '" + typeName + "'");
  if (type->Kind() != TypeKind::DataAsset || type->IsAbstract()) {
    return fail(file + ": type '" + typeName + "' is not a data-asset type that can be created");
  }
  std::unique_ptr<Object> object = type->CreateObject();
  auto* asset = dynamic_cast<DataAsset*>(object.get());
  if (!asset) return fail(file + ": type '" + typeName + "' does not derive from DataAsset");
  // The cast only borrowed the object. Ownership is let go here and taken up by the map entry
  // below, so exactly one owner deletes it.
  object.release();
  asset->assetId_ = id;
  asset->SetName(std::filesystem::path(id).filename().string());
  // Registered before its fields are read, so assets naming each other resolve.
  Entry& entry = assets_[id];
  entry.asset.reset(asset);

  LoadContext ctx(*registry_, file);
  ctx.assets = this;
  ctx.prefabs = &world_.GetOrAddSystem<PrefabLibrary>();
  // Makes ReadReference refuse {"ref": id}; an asset can name only other assets and prefabs.
  ctx.allowLocalReferences = false;
  ctx.SetObjectPath(id);
  for (const auto& [key, value] : document.items()) {
    if (key != "type" && key != "fields") ctx.Warning("unknown key '" + key + "' of a data asset; ignored");
  }
  if (document.contains("fields")) ReadFieldsGuarded(*type, type->SelfOf(*asset), document["fields"], ctx);
  if (ctx.HasErrors()) {
    failures_[id] = ctx.ErrorSummary();
    assets_.erase(id);
    return nullptr;
  }
  DataAsset* result = assets_[id].asset.get();
  // The flag is set before the call, and an entry that was adopted under this id while the fields
  // were read is not enabled twice.
  if (!assets_[id].enabled) {
    assets_[id].enabled = true;
    result->OnEnable();
  }
  return result;
}

bool AssetDatabase::LoadAll() {
  const std::vector<std::string> ids = ListContentIds(AssetsFolder());
  bool ok = true;
  // Find stands left of && so that a failure does not stop the remaining files from loading.
  for (const std::string& id : ids) ok = Find(id) != nullptr && ok;
  return ok;
}

std::vector<DataAsset*> AssetDatabase::FindAllOfType(const TypeInfo& type) const {
  std::vector<std::pair<std::string, DataAsset*>> found;
  for (const auto& [id, entry] : assets_) {
    const TypeInfo* info = entry.asset ? entry.asset->GetTypeInfo() : nullptr;
    if (info && info->IsA(type)) found.emplace_back(id, entry.asset.get());
  }
  // Ids are map keys and so unique; they alone decide the order and the pointers are never
  // compared.
  std::sort(found.begin(), found.end());
  std::vector<DataAsset*> out;
  for (auto& [id, asset] : found) out.push_back(asset);
  return out;
}

}  // namespace engine
