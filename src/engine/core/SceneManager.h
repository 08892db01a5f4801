#pragma once
// Loads and unloads scenes: content/scenes/<Name>.json, in the build list
// content/scenes/build.json ({"scenes": ["Loading", "MainMap", ...]}, the
// position is the build index).
//
// An asynchronous load is spread over frames by Step() (frame step 10): one
// frame reads and parses the file (progress 0.45), the next builds every
// object held and resolves the file's references (progress 0.9). The scene
// then waits until its operation allows activation. Operations activate
// strictly in request order: a later one never activates before an earlier
// one is done, even when it is allowed first. Activation creates the scene,
// releases its roots (every Awake and OnEnable of the scene runs then; Start
// waits for the next frame's start pass), marks it loaded and raises
// sceneLoaded. A Single-mode activation first unloads every other scene but
// the DontDestroyOnLoad one and makes the new scene active.
//
// Unloads do not queue behind held loads: an unload is carried out on the
// next Step (its objects destroyed, sceneUnloaded raised, the op done).
// A missing, unlisted or broken scene fails its operation with the error and
// logs it naming the file; nothing is half loaded.

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class TypeRegistry;
class World;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  // The scene manager of the current world.
  static SceneManager& Current();

  // Called once per frame by World::Frame.
  void Step();

  AsyncOperationPtr LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads at once when called outside a frame; inside a frame (from a
  // component) it completes in this frame's scene step, ahead of queued loads.
  AsyncOperationPtr LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Unloads the first loaded scene of that name; an unknown name fails the op.
  AsyncOperationPtr UnloadSceneAsync(const std::string& name);

  Scene* GetSceneByName(const std::string& name) const;
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  Scene* GetActiveScene() const;
  bool SetActiveScene(Scene* scene);
  // Loaded scenes, the DontDestroyOnLoad scene not counted.
  int SceneCount() const;
  Scene* GetSceneAt(int index) const;

  // The build list (read from content on first use; ReloadBuildList re-reads it).
  int SceneCountInBuildSettings();
  int BuildIndexOf(const std::string& name);
  std::string SceneNameAt(int buildIndex);
  bool ReloadBuildList();
  const std::string& BuildListError() const { return buildListError_; }

  void SetRegistry(TypeRegistry& registry) { registry_ = &registry; }
  // content root/scenes unless set.
  void SetScenesFolder(std::string folder) { folder_ = std::move(folder); }
  std::string ScenesFolder() const;

  // Operations not yet done (loads waiting or held, unloads queued).
  size_t PendingOperationCount() const { return loads_.size() + unloads_.size(); }
  // Names of the scenes activated so far, in order.
  const std::vector<std::string>& ActivatedScenes() const { return activated_; }

  Event<Scene&, LoadSceneMode> sceneLoaded;
  // Raised after the scene's objects are destroyed, with a copy of the scene record.
  Event<Scene&> sceneUnloaded;

 private:
  enum class Stage { Queued, Parsed, Built };
  // Defined in SceneManager.cpp: it holds the parsed scene document, and the
  // JSON library stays out of every file that only loads scenes by name.
  struct PendingLoad;
  struct PendingUnload {
    AsyncOperationPtr op;
    std::string name;
  };

  std::shared_ptr<PendingLoad> MakeLoad(const std::string& name, LoadSceneMode mode);
  bool Advance(PendingLoad& load);  // one stage; false when it failed
  void Parse(PendingLoad& load);
  void Build(PendingLoad& load);
  void Activate(PendingLoad& load);
  void FailLoad(PendingLoad& load, const std::string& error);
  void UnloadNow(Scene& scene);
  void RunImmediate(PendingLoad& load);
  bool EnsureBuildList();

  World& world_;
  TypeRegistry* registry_;
  std::string folder_;
  std::deque<std::shared_ptr<PendingLoad>> loads_;
  std::vector<std::shared_ptr<PendingLoad>> immediates_;
  std::deque<PendingUnload> unloads_;
  std::vector<std::string> buildList_;
  std::string buildListRoot_;
  std::string buildListError_;
  bool buildListLoaded_ = false;
  std::vector<std::string> activated_;
  int activating_ = 0;  // Activate calls running (their Awakes and sceneLoaded listeners)
};

}  // namespace engine
