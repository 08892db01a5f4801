#pragma once
// The data assets of the run. Files content/assets/<id>.json hold
//   {"type": "RegisteredAssetType", "fields": {...}}
// and are known by their id, the path below assets/ without ".json"
// ("shared/LaunchCount"). An asset loads on first reference (or all at once
// with LoadAll), gets OnEnable once, and lives until the world ends. Assets
// may name other assets ({"asset": id}) and prefabs; a cycle of assets naming
// each other loads, each asset is registered before its fields are read.
// A file that fails to load is reported once (the error names the file and
// field) and reads as missing afterwards.

#include "engine/core/WorldSystem.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/JsonFwd.h"

#include <filesystem>
#include <memory>
#include <string>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {

class LoadContext;
class TypeInfo;
class TypeRegistry;
class World;

class AssetDatabase final : public WorldSystem {
 public:
  explicit AssetDatabase(World& world);
  ~AssetDatabase() override;

  // The database of the current world (created on first use).
  static AssetDatabase& Current();

  void SetRegistry(TypeRegistry& registry) { registry_ = &registry; }
  // content root/assets unless set.
  void SetAssetsFolder(std::string folder) { folder_ = std::move(folder); }
  std::string AssetsFolder() const;

  // A designer field naming a file below the assets folder (never absolute,
  // never through ".."). Null JSON gives an empty `relative` and true; any
  // fault is an error in `ctx` and false. `owner` says which asset file may
  // name such a file ("a clip asset file"), for the error when no asset
  // database reads the field.
  struct FileField {
    std::string relative;
    std::filesystem::path full;
  };
  static bool ReadFileField(const Json& value, LoadContext& ctx, const std::string& what, const std::string& owner,
                            FileField& out);

  // Loads on first use; null (after one logged error) when missing or broken.
  DataAsset* Find(const std::string& id);
  template <class T>
  T* Find(const std::string& id) {
    return dynamic_cast<T*>(Find(id));
  }
  // Loads every file under the assets folder; false when any failed.
  bool LoadAll();
  // Loaded assets of `type` or a subtype (LoadAll first to see every file).
  std::vector<DataAsset*> FindAllOfType(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> FindAllOfType() const {
    std::vector<T*> out;
    for (const auto& [id, entry] : assets_) {
      if (T* t = dynamic_cast<T*>(entry.asset.get())) out.push_back(t);
    }
    return out;
  }
  // An asset made by code under `id` (tests, defaults); OnEnable runs now.
  template <class T>
  T* Create(const std::string& id) {
    auto asset = std::make_unique<T>();
    T* raw = asset.get();
    Adopt(std::move(asset), id);
    return raw;
  }
  void Adopt(std::unique_ptr<DataAsset> asset, const std::string& id);

  // Every id ever attempted that failed, with its error.
  const std::unordered_map<std::string, std::string>& Failures() const { return failures_; }
  size_t LoadedCount() const { return assets_.size(); }

 private:
  struct Entry {
    std::unique_ptr<DataAsset> asset;
    bool enabled = false;
  };
  DataAsset* Load(const std::string& id);

  World& world_;
  TypeRegistry* registry_;
  std::string folder_;
  std::map<std::string, Entry> assets_;  // ordered: listings come out by id
  std::unordered_map<std::string, std::string> failures_;
};

}  // namespace engine
