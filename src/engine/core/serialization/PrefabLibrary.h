#pragma once
// Templates (prefabs): content/prefabs/<Name>.json holds one object entry
// (see SceneBuilder.h). A template loads on first use, stays loaded for the
// world's life, and stays held: it is in no scene, gets no lifecycle calls and
// is never found by Find* or FindObjectsOfType. Instantiate makes live copies.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class TypeRegistry;
class World;

class PrefabLibrary final : public WorldSystem {
 public:
  explicit PrefabLibrary(World& world);
  ~PrefabLibrary() override;

  static PrefabLibrary& Current();

  void SetRegistry(TypeRegistry& registry) { registry_ = &registry; }
  // content root/prefabs unless set.
  void SetPrefabsFolder(std::string folder) { folder_ = std::move(folder); }
  std::string PrefabsFolder() const;

  // "prefabs/Name" or "Name"; null (after one logged error) when missing or broken.
  GameObject* Get(const std::string& id);
  // The id of a loaded template root, or null.
  const std::string* IdOf(const GameObject& root) const;
  // Loads every file of the prefabs folder; false when any failed.
  bool LoadAll();
  const std::map<std::string, std::string>& Failures() const { return failures_; }
  size_t LoadedCount() const { return templates_.size(); }

 private:
  static std::string Normalize(const std::string& id);

  World& world_;
  TypeRegistry* registry_;
  std::string folder_;
  std::map<std::string, Ref<GameObject>> templates_;
  std::map<std::string, std::string> failures_;
  std::set<std::string> loading_;
};

}  // namespace engine
