#pragma once
// The world: every scene, the frame loop in one function, the lifecycle
// bookkeeping, the routine scheduler and the engine areas' systems.
//
// One frame (World::Frame):
//   1. clocks advance (delta clamped to maximumDeltaTime, scaled by timeScale)
//   2. systems OnFrameStart (input, main-thread dispatch)
//   3. pending Start calls
//   4. fixed steps from the 0.02 s accumulator, each: FixedUpdate, systems
//      OnFixedStep (physics step, trigger and collision callbacks),
//      WaitForFixedUpdate routines
//   5. pending Start calls, then Update
//   6. routines: next-frame, scaled and real-time waits, conditions
//   7. systems OnAfterUpdate (animators, agents)
//   8. LateUpdate
//   9. systems OnAfterLateUpdate (tweens, camera rig, UI)
//  10. scene manager step (async loads, activation, unloads)
//  11. systems OnEndOfFrame, end-of-frame routines
//  12. deferred destroy sweep; frame count rises

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TagIndex.h"
#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;
class RoutineScheduler;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code talks to through static helpers (Time, Find, Destroy).
  // A new world becomes current when none is; the destructor clears it.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // Runs one frame of `deltaSeconds` unscaled time.
  void Frame(float deltaSeconds);
  // Convenience for tests and the headless runner: frames of `step` until `seconds` passed.
  void Simulate(float seconds, float step = 1.0f / 60.0f);

  TimeState& GetTime() { return time_; }
  const TimeState& GetTime() const { return time_; }
  SceneManager& GetSceneManager() { return *sceneManager_; }
  RoutineScheduler& GetScheduler() { return *scheduler_; }

  // Scenes. The "DontDestroyOnLoad" scene always exists and is never unloaded.
  Scene& CreateScene(const std::string& name, int buildIndex = -1);
  // Destroys every object of the scene at once (children first) and removes it.
  void DestroyScene(Scene& scene);
  Scene* FindScene(const std::string& name) const;
  Scene* GetActiveScene() const { return activeScene_; }
  void SetActiveScene(Scene* scene);
  Scene& GetDontDestroyOnLoadScene() { return *dontDestroyScene_; }
  const std::vector<std::unique_ptr<Scene>>& GetScenes() const { return scenes_; }
  // Roots of every loaded scene, the persistent scene last.
  void ForEachRootObject(const std::function<void(GameObject&)>& visit) const;

  // Objects. CreateGameObject places an active root object in `scene`
  // (active scene when null); held objects (scene loading, templates) start
  // without lifecycle calls until released.
  GameObject* CreateGameObject(const std::string& name, Scene* scene = nullptr);
  // A root object in no scene: inactive in hierarchy, no lifecycle calls, never
  // found by Find*. Scene loading builds into held objects; templates stay held.
  GameObject* CreateHeldGameObject(const std::string& name);
  void RequestDestroy(Object& object, float delaySeconds = 0.0f);
  void DestroyNow(Object& object);
  void MoveToScene(GameObject& root, Scene& scene);

  // Systems, one per type, created on first use.
  template <class S>
  S& GetOrAddSystem() {
    auto it = systemsByType_.find(typeid(S));
    if (it != systemsByType_.end()) return *static_cast<S*>(it->second);
    auto system = std::make_unique<S>(*this);
    S& ref = *system;
    AddSystem(std::move(system), typeid(S));
    return ref;
  }
  template <class S>
  S* GetSystem() const {
    auto it = systemsByType_.find(typeid(S));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }

  // Application events, raised by the platform (or a test).
  void RaiseApplicationPause(bool paused);
  void RaiseApplicationQuit();
  bool IsQuitting() const { return quitting_; }

  // Lifecycle bookkeeping, called by GameObject and Component.
  void ActivateComponent(Component& component);    // Awake if needed, OnEnable, queue Start
  void DeactivateComponent(Component& component);  // OnDisable, leave the phase lists
  void OnObjectDeactivated(GameObject& object);    // stops routines hosted there
  // Moves a held root into `scene`; Awake/OnEnable run for the hierarchy, parents first.
  void ReleaseHeld(GameObject& root, Scene& scene);
  // Moves every held root into `scene` first, then wakes them in order, so an
  // Awake of the first root already finds the objects of the last one.
  void ReleaseHeldBatch(const std::vector<GameObject*>& roots, Scene& scene);
  size_t ObjectCount() const { return objects_.size(); }
  // Every object by tag (GameObject::FindWithTag and FindGameObjectsWithTag).
  TagIndex& Tags() { return tags_; }
  // A small number per (component type, execution order): the phase lists keep
  // components of one kind together. Main thread only.
  static uint32_t KindOf(const std::type_info& type, int executionOrder);

  size_t PhaseListSize(Phase phase) const;
  // Id of the frame phase that is running (for diagnostics and tests).
  const char* CurrentPhaseName() const { return phaseName_; }

 private:
  // One phase's components, kept in runs of one kind (type and execution order)
  // so that a phase calls the same function many times in a row: the branch
  // predictor then knows the target and the loop can fetch objects ahead.
  struct Run {
    int order = 0;
    uint32_t kind = 0;
    std::vector<Component*> items;  // start order; null where one left
    size_t holes = 0;
  };
  struct PhaseList {
    std::vector<Run> runs;            // by execution order, then the order each kind first joined
    std::vector<int32_t> runOfKind;   // kind -> index into runs, -1 when it has none
    std::vector<Component*> pending;  // joined during a pass, in start order; null where one left
    bool iterating = false;
  };
  struct DelayedDestroy {
    uint32_t slot;
    uint32_t generation;
    double time;
  };

  void AddSystem(std::unique_ptr<WorldSystem> system, std::type_index type);
  void RunStarts();
  void RunPhase(Phase phase);
  Run& RunFor(PhaseList& list, const Component& component);
  void CompactRun(Run& run, size_t phase);
  void EndPass(PhaseList& list, Phase phase);
  template <class Call>
  void Dispatch(Phase phase, Call call);
  using PhaseIndices = std::array<int32_t, kPhaseCount>;
  PhaseIndices& PhaseIndex(const Component& component);  // grows the table to the component's slot
  void AddToPhases(Component& component, uint32_t phases = ~0u);
  void RemoveFromPhases(Component& component);
  void FixedSteps();
  void DestroySweep();
  void DestroyObjectTree(GameObject& object);
  GameObject* NewObject(const std::string& name);
  void DestroyComponentNow(Component& component, bool objectDying);
  void CallSystems(void (WorldSystem::*hook)());

  TimeState time_;
  std::unique_ptr<SceneManager> sceneManager_;
  std::unique_ptr<RoutineScheduler> scheduler_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  TagIndex tags_{*this};                              // outlives objects_: freeing an object leaves it
  std::vector<std::unique_ptr<GameObject>> objects_;  // every GameObject, held ones too
  Scene* activeScene_ = nullptr;
  Scene* dontDestroyScene_ = nullptr;
  uint32_t nextSceneHandle_ = 1;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, WorldSystem*> systemsByType_;
  std::vector<WorldSystem*> systemsSnapshot_;
  uint64_t systemsVersion_ = 0;
  uint64_t systemsSnapshotVersion_ = ~0ull;

  PhaseList phases_[kPhaseCount];
  // Where each listed component sits in the phase lists, by table slot (kept
  // out of the component, which a pass reads and this does not).
  std::vector<PhaseIndices> phaseIndex_;
  std::vector<Ref<Component>> startQueue_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  int teardownDepth_ = 0;                       // DestroyObjectTree calls between marking and freeing
  std::vector<Ref<GameObject>> afterTeardown_;  // ancestors of a tree in teardown, destroyed once it is freed
  const char* phaseName_ = "idle";
  bool quitting_ = false;
  bool inFrame_ = false;
};

}  // namespace engine
