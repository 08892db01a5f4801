/*
 * Loads prefab files on demand and keeps each result as a held object hierarchy. Get normalizes
 * the id, answers from the loaded templates or the recorded failures, and otherwise reads the file
 * and builds it through a SceneBuilder. The load context points back to this library, so a prefab
 * that places another one re-enters Get while the outer load is still running. An id is therefore
 * in loading_ during its build and ends in either templates_ or failures_.
 */
#include "engine/core/serialization/PrefabLibrary.h"

#include "engine/core/AppPaths.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/ContentFile.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/SceneBuilder.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine {

PrefabLibrary::PrefabLibrary(World& world) : world_(world), registry_(&TypeRegistry::Instance()) {}
PrefabLibrary::~PrefabLibrary() = default;

PrefabLibrary& PrefabLibrary::Current() { return World::Current().GetOrAddSystem<PrefabLibrary>(); }

std::string PrefabLibrary::PrefabsFolder() const {
  return folder_.empty() ? AppPaths::ContentPath("prefabs") : folder_;
}

// Both "Tree" and "prefabs/Tree" become "prefabs/Tree", so one template has one key; Get relies on
// that prefix being 8 characters when it strips it.
std::string PrefabLibrary::Normalize(const std::string& id) {
  return id.rfind("prefabs/", 0) == 0 ? id : "prefabs/" + id;
}

GameObject* PrefabLibrary::Get(const std::string& rawId) {
  const std::string id = Normalize(rawId);
  if (auto it = templates_.find(id); it != templates_.end()) {
    if (GameObject* go = it->second.Get()) return go;
    templates_.erase(it);  // destroyed by someone; load it again
  }
  // A failed id is not read again, which keeps its error from being logged on every request.
  if (failures_.count(id)) return nullptr;
  const std::string file = id + ".json";
  if (loading_.count(id)) {
    Log::Error("{}: the prefab names itself through its own references", file);
    return nullptr;
  }
  auto fail = [&](const std::string& error) -> GameObject* {
    failures_[id] = error;
    return nullptr;
  };
  if (!IsContentId(id.substr(8))) {
    Log::Error("{}: not a prefab id (a path inside prefabs/, without '..')", file);
    return fail(file + ": not a prefab id (a path inside prefabs/, without '..')");
  }
  Json document;
  std::string error;
  const std::string path = (std::filesystem::path(PrefabsFolder()) / (id.substr(8) + ".json")).string();
  if (!ReadJsonFile(path, file, document, error)) {
    Log::Error("{}", error);
    return fail(error);
  }
  loading_.insert(id);
  LoadContext ctx(*registry_, file);
  ctx.assets = &world_.GetOrAddSystem<AssetDatabase>();
  ctx.prefabs = this;
  SceneBuilder builder(world_, ctx);
  GameObject* root = builder.BuildObject(document, nullptr);
  // Resolving can add errors of its own, so the context is checked again before the template is
  // kept.
  if (root && !ctx.HasErrors()) builder.ResolveReferences();
  loading_.erase(id);
  if (!root || ctx.HasErrors()) {
    builder.DestroyBuilt();
    return fail(ctx.ErrorSummary());
  }
  templates_[id] = Ref<GameObject>(root);
  return root;
}

const std::string* PrefabLibrary::IdOf(const GameObject& root) const {
  for (const auto& [id, ref] : templates_) {
    if (ref.Get() == &root) return &id;
  }
  return nullptr;
}

bool PrefabLibrary::LoadAll() {
  const std::vector<std::string> ids = ListContentIds(PrefabsFolder(), "prefabs/");
  bool ok = true;
  // Get stands left of && so that the remaining prefabs still load after one has failed.
  for (const std::string& id : ids) ok = Get(id) != nullptr && ok;
  return ok;
}

}  // namespace engine
