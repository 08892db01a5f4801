/*
 * Loads and unloads the scenes of one world, in stages tracked by an operation object handed to
 * the caller. Parse reads the scene's JSON, Build creates its objects in a held state, and
 * Activate releases them into a new Scene and tells the sceneLoaded listeners. Asynchronous
 * requests queue in loads_ and unloads_, and Step works them off: at most one loader stage per
 * call, then activation in request order. LoadScene runs the stages back to back instead, at once
 * or at the start of a later Step. Scene names are checked against the build list before a load is
 * queued.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/AppPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/core/serialization/AssetDatabase.h"
#include "engine/core/serialization/ContentFile.h"
#include "engine/core/serialization/LoadContext.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/core/serialization/SceneBuilder.h"
#include "engine/core/serialization/Json.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {
constexpr float kParsedProgress = 0.45f;

std::string SceneFileName(const std::string& name) { return "scenes/" + name + ".json"; }
}  // namespace

// One load on its way through the stages. The document is held from Parse to the end of Build. The
// roots are Refs because frames can pass between Build and Activate, and an object destroyed
// meanwhile must then read as null.
struct SceneManager::PendingLoad {
  AsyncOperationPtr op;
  std::string name;
  int buildIndex = -1;
  LoadSceneMode mode = LoadSceneMode::Single;
  Stage stage = Stage::Queued;
  bool immediate = false;
  Json document;
  std::vector<Ref<GameObject>> roots;
};

SceneManager::SceneManager(World& world) : world_(world), registry_(&TypeRegistry::Instance()) {}
SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return World::Current().GetSceneManager(); }

std::string SceneManager::ScenesFolder() const { return folder_.empty() ? AppPaths::ContentPath("scenes") : folder_; }

// ---------------------------------------------------------------- build list

bool SceneManager::EnsureBuildList() {
  const std::string folder = ScenesFolder();
  // The result is cached per folder, a failure included, so a broken build.json is logged once and
  // not on each lookup. A changed folder or ReloadBuildList makes it read again.
  if (buildListLoaded_ && buildListRoot_ == folder) return buildListError_.empty();
  buildListLoaded_ = true;
  buildListRoot_ = folder;
  buildList_.clear();
  buildListError_.clear();
  Json document;
  std::string error;
  const std::string path = (std::filesystem::path(folder) / "build.json").string();
  if (!ReadJsonFile(path, "scenes/build.json", document, error)) {
    buildListError_ = error;
  } else if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array()) {
    buildListError_ = "scenes/build.json: expected {\"scenes\": [\"SceneName\", ...]}";
  } else {
    for (const Json& entry : document["scenes"]) {
      if (!entry.is_string()) {
        buildListError_ = "scenes/build.json: every entry of \"scenes\" must be a scene name";
        // One bad entry voids the list; skipping it would shift the build indices of the names
        // behind it.
        buildList_.clear();
        break;
      }
      buildList_.push_back(entry.get<std::string>());
    }
  }
  if (!buildListError_.empty()) Log::Error("{}", buildListError_);
  return buildListError_.empty();
}

bool SceneManager::ReloadBuildList() {
  buildListLoaded_ = false;
  return EnsureBuildList();
}

int SceneManager::SceneCountInBuildSettings() {
  EnsureBuildList();
  return static_cast<int>(buildList_.size());
}

int SceneManager::BuildIndexOf(const std::string& name) {
  EnsureBuildList();
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string SceneManager::SceneNameAt(int buildIndex) {
  EnsureBuildList();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
  return buildList_[static_cast<size_t>(buildIndex)];
}

// ---------------------------------------------------------------- requests

std::shared_ptr<SceneManager::PendingLoad> SceneManager::MakeLoad(const std::string& name, LoadSceneMode mode) {
  auto load = std::make_shared<PendingLoad>();
  load->op = std::make_shared<AsyncOperation>(name);
  load->name = name;
  load->mode = mode;
  if (!EnsureBuildList()) {
    // The load comes back with its operation already failed; callers test IsDone and leave it out
    // of the queues.
    FailLoad(*load, "cannot load scene '" + name + "': " + buildListError_);
    return load;
  }
  load->buildIndex = BuildIndexOf(name);
  if (load->buildIndex < 0) {
    FailLoad(*load, SceneFileName(name) + ": scene '" + name + "' is not in the build list (scenes/build.json)");
  }
  return load;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto load = MakeLoad(name, mode);
  if (!load->op->IsDone()) loads_.push_back(load);
  return load->op;
}

AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<AsyncOperation>("#" + std::to_string(buildIndex));
    const std::string error = "no scene has build index " + std::to_string(buildIndex);
    Log::Error("{}", error);
    op->Fail(error);
    return op;
  }
  return LoadSceneAsync(name, mode);
}

AsyncOperationPtr SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  auto load = MakeLoad(name, mode);
  if (load->op->IsDone()) return load->op;
  load->immediate = true;
  // Asked from an Awake or a sceneLoaded listener of a scene being activated,
  // it waits for that activation: a single-mode load now would free the scene
  // the activation is still working on.
  if (world_.GetTime().inFrame || activating_ > 0) {
    immediates_.push_back(load);
  } else {
    RunImmediate(*load);
    // Outside a frame the loads its activation asked for follow at once, in order.
    while (!world_.GetTime().inFrame && !immediates_.empty()) {
      std::shared_ptr<PendingLoad> next = immediates_.front();
      immediates_.erase(immediates_.begin());
      RunImmediate(*next);
    }
  }
  return load->op;
}

AsyncOperationPtr SceneManager::UnloadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>(name);
  Scene* scene = GetSceneByName(name);
  if (!scene || scene == &world_.GetDontDestroyOnLoadScene()) {
    const std::string error = "cannot unload scene '" + name + "': no loaded scene has that name";
    Log::Warning("{}", error);
    op->Fail(error);
    return op;
  }
  // The name is queued and not the pointer: the scene may be gone by the next Step, which looks it
  // up again.
  unloads_.push_back({op, name});
  return op;
}

// ---------------------------------------------------------------- the frame step

void SceneManager::Step() {
  std::vector<std::shared_ptr<PendingLoad>> immediates;
  // Swapped out first, so a LoadScene made by a sceneLoaded listener while these run lands in the
  // emptied member and waits for the next Step, instead of growing the vector being walked.
  immediates.swap(immediates_);
  for (auto& load : immediates) RunImmediate(*load);

  // Requests added by sceneUnloaded listeners are handled in this same loop. When a name is queued
  // twice, the second request fails unless another loaded scene has that name.
  while (!unloads_.empty()) {
    PendingUnload unload = std::move(unloads_.front());
    unloads_.pop_front();
    Scene* scene = GetSceneByName(unload.name);
    if (!scene || scene == &world_.GetDontDestroyOnLoadScene()) {
      const std::string error = "cannot unload scene '" + unload.name + "': it is no longer loaded";
      Log::Warning("{}", error);
      unload.op->Fail(error);
      continue;
    }
    UnloadNow(*scene);
    unload.op->Finish();
  }

  // The loader works on one scene at a time, one stage per frame.
  for (auto& load : loads_) {
    // Built loads are passed over, so one held back from activation does not stop the next from
    // being prepared. A lone request is parsed in the first Step (progress 0.45), then built in
    // the second and, if allowed, activated by the loop below in that same Step.
    if (load->op->IsDone() || load->stage == Stage::Built) continue;
    Advance(*load);
    break;
  }

  // Activation strictly in request order.
  while (!loads_.empty()) {
    std::shared_ptr<PendingLoad> head = loads_.front();
    if (head->op->IsDone()) {
      loads_.pop_front();
      continue;
    }
    // A head that is not ready holds up the loads behind it, even built ones.
    if (head->stage != Stage::Built || !head->op->AllowSceneActivation()) break;
    loads_.pop_front();
    Activate(*head);
  }
}

bool SceneManager::Advance(PendingLoad& load) {
  if (load.stage == Stage::Queued) {
    Parse(load);
  } else if (load.stage == Stage::Parsed) {
    Build(load);
  }
  return !load.op->Failed();
}

// Runs the remaining stages in one go. Parse and Build move load.stage on only when they succeed,
// and a failure marks the operation done, so the later tests fall through.
void SceneManager::RunImmediate(PendingLoad& load) {
  if (load.stage == Stage::Queued) Parse(load);
  if (!load.op->IsDone() && load.stage == Stage::Parsed) Build(load);
  if (!load.op->IsDone() && load.stage == Stage::Built) Activate(load);
}

void SceneManager::Parse(PendingLoad& load) {
  const std::string file = SceneFileName(load.name);
  const std::string path = (std::filesystem::path(ScenesFolder()) / (load.name + ".json")).string();
  std::string error;
  if (!ReadJsonFile(path, file, load.document, error)) {
    FailLoad(load, error);
    return;
  }
  if (!load.document.is_object() || !load.document.contains("objects")) {
    FailLoad(load, file + ": a scene is {\"objects\": [...]}");
    return;
  }
  load.stage = Stage::Parsed;
  load.op->SetProgress(kParsedProgress);
}

void SceneManager::Build(PendingLoad& load) {
  const std::string file = SceneFileName(load.name);
  LoadContext ctx(*registry_, file);
  ctx.assets = &world_.GetOrAddSystem<AssetDatabase>();
  ctx.prefabs = &world_.GetOrAddSystem<PrefabLibrary>();
  for (const auto& [key, value] : load.document.items()) {
    if (key != "objects") ctx.Warning("unknown key '" + key + "' of a scene; ignored");
  }
  SceneBuilder builder(world_, ctx);
  builder.BuildObjects(load.document["objects"]);
  // References are resolved once the objects exist, so one object may point to another that comes
  // later in the file.
  if (!ctx.HasErrors()) builder.ResolveReferences();
  load.document = Json();
  if (ctx.HasErrors()) {
    // load.roots is still empty here, so FailLoad would find nothing to destroy; the builder has
    // to remove its own objects.
    builder.DestroyBuilt();
    FailLoad(load, ctx.ErrorSummary());
    return;
  }
  load.roots = builder.Roots();
  load.stage = Stage::Built;
  load.op->SetProgress(AsyncOperation::kHeldProgress);
}

void SceneManager::Activate(PendingLoad& load) {
  if (load.mode == LoadSceneMode::Single) {
    // Old scenes go only now, after the new one was built, so a load that fails in Parse or Build
    // leaves them as they were. The pointers are collected first because UnloadNow changes the
    // world's scene list.
    std::vector<Scene*> others;
    for (const auto& scene : world_.GetScenes()) {
      if (scene.get() != &world_.GetDontDestroyOnLoadScene()) others.push_back(scene.get());
    }
    for (Scene* scene : others) UnloadNow(*scene);
  }
  ++activating_;
  Scene& scene = world_.CreateScene(load.name, load.buildIndex);
  Scene* handle = &scene;
  std::vector<GameObject*> roots;
  for (const Ref<GameObject>& root : load.roots) {
    if (GameObject* go = root.Get()) roots.push_back(go);
  }
  world_.ReleaseHeldBatch(roots, scene);
  load.roots.clear();
  if (load.mode == LoadSceneMode::Single) world_.SetActiveScene(handle);
  activated_.push_back(load.name);
  Log::Info("scene '{}' loaded ({})", load.name, load.mode == LoadSceneMode::Single ? "single" : "additive");
  sceneLoaded.Invoke(scene, load.mode);
  --activating_;
  // Finished last, so the listeners above run before the operation reports completion.
  load.op->Finish();
}

void SceneManager::FailLoad(PendingLoad& load, const std::string& error) {
  Log::Error("scene '{}' failed to load: {}", load.name, error);
  for (const Ref<GameObject>& root : load.roots) {
    if (GameObject* go = root.Get()) world_.DestroyNow(*go);
  }
  load.roots.clear();
  load.document = Json();
  load.op->Fail(error);
}

void SceneManager::UnloadNow(Scene& scene) {
  // The copy outlives the destruction, so sceneUnloaded listeners can still read the name, index
  // and handle. Its root pointers are cleared because the objects behind them are gone.
  Scene record = scene;
  world_.DestroyScene(scene);
  record.roots_.clear();
  record.loaded_ = false;
  Log::Info("scene '{}' unloaded", record.GetName());
  sceneUnloaded.Invoke(record);
}

// ---------------------------------------------------------------- queries

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  // Names need not be unique, as an additive load can repeat one; the first loaded match wins. The
  // DontDestroyOnLoad scene is not filtered out, so the unload paths test for it themselves.
  for (const auto& scene : world_.GetScenes()) {
    if (scene->GetName() == name && scene->IsLoaded()) return scene.get();
  }
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  if (buildIndex < 0) return nullptr;
  for (const auto& scene : world_.GetScenes()) {
    if (scene->GetBuildIndex() == buildIndex && scene->IsLoaded()) return scene.get();
  }
  return nullptr;
}

Scene* SceneManager::GetActiveScene() const { return world_.GetActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (!scene || scene == &world_.GetDontDestroyOnLoadScene() || !scene->IsLoaded()) return false;
  world_.SetActiveScene(scene);
  return world_.GetActiveScene() == scene;
}

int SceneManager::SceneCount() const {
  int count = 0;
  for (const auto& scene : world_.GetScenes()) {
    if (scene.get() != &world_.GetDontDestroyOnLoadScene()) ++count;
  }
  return count;
}

Scene* SceneManager::GetSceneAt(int index) const {
  int i = 0;
  for (const auto& scene : world_.GetScenes()) {
    if (scene.get() == &world_.GetDontDestroyOnLoadScene()) continue;
    // Counts as SceneCount does, past the DontDestroyOnLoad scene: with that scene first and A, B
    // behind it, index 0 is A, 1 is B, and 2 or a negative index gives null.
    if (i++ == index) return scene.get();
  }
  return nullptr;
}

}  // namespace engine
