#include "engine/core/World.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/ScratchList.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {
namespace {
World* g_current = nullptr;
constexpr int32_t kNotListed = -1;
constexpr uint32_t kApplicationPhases =
    (1u << static_cast<uint32_t>(Phase::ApplicationPause)) | (1u << static_cast<uint32_t>(Phase::ApplicationQuit));
}  // namespace

World::World() {
  if (!g_current) g_current = this;
  World* previous = g_current;
  g_current = this;  // members below may ask for the current world
  scheduler_ = std::make_unique<RoutineScheduler>(time_);
  auto persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  persistent->handle_ = nextSceneHandle_++;
  persistent->loaded_ = true;
  dontDestroyScene_ = persistent.get();
  scenes_.push_back(std::move(persistent));
  sceneManager_ = std::make_unique<SceneManager>(*this);
  g_current = previous;
}

World::~World() {
  World* previous = g_current;
  g_current = this;
  quitting_ = true;
  // Scenes first (the persistent one last), then anything still held.
  for (size_t i = scenes_.size(); i-- > 0;) {
    // An OnDestroy may destroy a later root at once: walk handles.
    std::vector<Ref<GameObject>> roots(scenes_[i]->roots_.begin(), scenes_[i]->roots_.end());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
      if (GameObject* root = it->Get()) DestroyNow(*root);
    }
  }
  while (!objects_.empty()) DestroyNow(objects_.back()->GetTransform().GetRoot()->GetGameObject());
  // The scene manager and the scheduler outlive every OnDestroy: a save on the
  // way out may still ask for the active scene or stop its routines.
  sceneManager_.reset();
  scheduler_.reset();
  systems_.clear();
  systemsByType_.clear();
  scenes_.clear();
  g_current = previous == this ? nullptr : previous;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("no world exists; the engine needs one before objects are made");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- scenes

Scene& World::CreateScene(const std::string& name, int buildIndex) {
  auto scene = std::make_unique<Scene>(name, buildIndex);
  scene->handle_ = nextSceneHandle_++;
  scene->loaded_ = true;
  Scene& ref = *scene;
  scenes_.push_back(std::move(scene));
  if (!activeScene_) activeScene_ = &ref;
  tags_.ScenesChanged();
  return ref;
}

void World::DestroyScene(Scene& scene) {
  if (&scene == dontDestroyScene_) {
    Log::Warning("the DontDestroyOnLoad scene cannot be unloaded");
    return;
  }
  for (auto& system : systems_) system->OnSceneUnloading(scene);
  std::vector<Ref<GameObject>> roots(scene.roots_.begin(), scene.roots_.end());
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (GameObject* root = it->Get()) DestroyNow(*root);
  }
  if (activeScene_ == &scene) activeScene_ = nullptr;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  if (it != scenes_.end()) scenes_.erase(it);
  tags_.ScenesChanged();
  if (!activeScene_) {
    for (auto& s : scenes_) {
      if (s.get() != dontDestroyScene_ && s->loaded_) {
        activeScene_ = s.get();
        break;
      }
    }
  }
}

Scene* World::FindScene(const std::string& name) const {
  for (const auto& scene : scenes_) {
    if (scene->name_ == name) return scene.get();
  }
  return nullptr;
}

void World::SetActiveScene(Scene* scene) {
  if (scene && scene != dontDestroyScene_) activeScene_ = scene;
}

void World::ForEachRootObject(const std::function<void(GameObject&)>& visit) const {
  for (const auto& scene : scenes_) {
    if (scene.get() == dontDestroyScene_ || !scene->loaded_) continue;
    std::vector<GameObject*> roots = scene->roots_;
    for (GameObject* root : roots) visit(*root);
  }
  std::vector<GameObject*> roots = dontDestroyScene_->roots_;
  for (GameObject* root : roots) visit(*root);
}

// ---------------------------------------------------------------- objects

GameObject* World::NewObject(const std::string& name) {
  auto object = std::make_unique<GameObject>(name);
  GameObject* raw = object.get();
  raw->worldIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  tags_.Add(*raw);
  return raw;
}

GameObject* World::CreateGameObject(const std::string& name, Scene* scene) {
  if (!scene) scene = activeScene_ ? activeScene_ : &CreateScene("Untitled");
  GameObject* go = NewObject(name);
  go->scene_ = scene;
  scene->AddRoot(go);
  go->UpdateActiveInHierarchy(true);
  return go;
}

GameObject* World::CreateHeldGameObject(const std::string& name) { return NewObject(name); }

void World::ReleaseHeld(GameObject& root, Scene& scene) {
  if (!root.IsHeld() || root.GetTransform().GetParent()) {
    Log::Warning("'{}' is not a held root object", root.GetName());
    return;
  }
  root.SetSceneRecursive(&scene);
  scene.AddRoot(&root);
  tags_.SubtreeMoved(root);
  root.UpdateActiveInHierarchy(true);
}

void World::ReleaseHeldBatch(const std::vector<GameObject*>& roots, Scene& scene) {
  std::vector<Ref<GameObject>> placed;
  for (GameObject* root : roots) {
    if (!root || !root->IsHeld() || root->GetTransform().GetParent()) {
      Log::Warning("'{}' is not a held root object", root ? root->GetName() : "null");
      continue;
    }
    root->SetSceneRecursive(&scene);
    scene.AddRoot(root);
    tags_.SubtreeMoved(*root);
    placed.push_back(root);
  }
  // An Awake may destroy a later root: wake through handles.
  for (const Ref<GameObject>& root : placed) {
    if (GameObject* go = root.Get()) go->UpdateActiveInHierarchy(true);
  }
}

void World::MoveToScene(GameObject& root, Scene& scene) {
  if (root.GetTransform().GetParent()) {
    Log::Warning("only root objects move between scenes ('{}')", root.GetName());
    return;
  }
  if (root.scene_ == &scene) return;
  if (root.IsHeld()) {
    ReleaseHeld(root, scene);
    return;
  }
  root.scene_->RemoveRoot(&root);
  root.SetSceneRecursive(&scene);
  scene.AddRoot(&root);
  tags_.SubtreeMoved(root);
}

void World::RequestDestroy(Object& object, float delaySeconds) {
  if (delaySeconds > 0.0f) {
    delayedDestroys_.push_back({object.Slot(), object.Generation(), time_.time + delaySeconds});
    return;
  }
  if (object.destroyRequested_) return;
  if (dynamic_cast<Transform*>(&object)) {
    Log::Warning("a Transform cannot be destroyed on its own; destroy '{}' instead", object.GetName());
    return;
  }
  object.destroyRequested_ = true;
  destroyQueue_.push_back(Ref<Object>(&object));
}

void World::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObjectTree(*go);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    if (dynamic_cast<Transform*>(component)) {
      Log::Warning("a Transform cannot be destroyed on its own; destroy '{}' instead", object.GetName());
      return;
    }
    GameObject& owner = component->GetGameObject();
    // On an object in teardown the component is freed with it; erasing it now
    // would shift the list the teardown walks.
    const bool ownerDying = owner.tearingDown_;
    Ref<Component> alive(component);
    DestroyComponentNow(*component, ownerDying);
    if (!ownerDying && alive) owner.RemoveDestroyedComponent(*component);
  } else {
    Log::Warning("'{}' is not a scene object; data assets live for the run", object.GetName());
  }
}

void World::DestroyObjectTree(GameObject& object) {
  // Already on its way out: the teardown running further up frees it.
  if (object.tearingDown_) return;
  if (teardownDepth_ > 0) {
    // An ancestor of a tree in teardown (a child's OnDestroy destroying its
    // parent) waits until that tree is freed and unlinked from it.
    std::function<bool(const GameObject&)> holdsDying = [&](const GameObject& go) {
      for (Transform* child : go.transform_->Children()) {
        if (child->GetGameObject().tearingDown_ || holdsDying(child->GetGameObject())) return true;
      }
      return false;
    };
    if (holdsDying(object)) {
      afterTeardown_.push_back(&object);
      return;
    }
  }
  // Disable (children first), then OnDestroy (children first), then free.
  // An OnDisable may destroy this very object at once; then nothing is left to do.
  Ref<GameObject> alive(&object);
  if (object.activeInHierarchy_) {
    bool self = object.activeSelf_;
    object.activeSelf_ = false;
    object.UpdateActiveInHierarchy(false);
    if (!alive) return;
    object.activeSelf_ = self;
  }
  // From here the tree is fixed: a destroy of any part of it waits for this
  // one, and no object joins or leaves it (SetParent refuses).
  // Children first, each in order: the reverse of a preorder that takes the
  // children last to first (walked without recursion, for deep trees).
  ScratchList<GameObject*> postOrder;
  {
    ScratchList<GameObject*> stack;
    stack->push_back(&object);
    while (!stack->empty()) {
      GameObject* go = stack->back();
      stack->pop_back();
      go->destroyRequested_ = true;
      go->tearingDown_ = true;
      postOrder->push_back(go);
      for (Transform* child : go->transform_->Children()) stack->push_back(&child->GetGameObject());
    }
    std::reverse(postOrder->begin(), postOrder->end());
  }
  ++teardownDepth_;
  for (GameObject* go : *postOrder) {
    // Components added by an OnDestroy sit past the start and are freed unwoken.
    for (size_t i = go->components_.size(); i-- > 0;) DestroyComponentNow(*go->components_[i], true);
  }
  --teardownDepth_;
  // Unlink from the parent or the scene, then free children first.
  Transform& transform = object.GetTransform();
  if (Transform* parent = transform.GetParent()) {
    parent->RemoveChild(&transform);
    parent->MarkDirty();
  } else if (object.scene_) {
    object.scene_->RemoveRoot(&object);
  }
  for (GameObject* go : *postOrder) {
    size_t index = go->worldIndex_;
    if (index >= objects_.size() || objects_[index].get() != go) continue;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    if (index + 1 != objects_.size()) {
      objects_[index] = std::move(objects_.back());
      objects_[index]->worldIndex_ = index;
    }
    objects_.pop_back();
    tags_.Remove(*owned);
    owned->transform_->children_.clear();
    owned.reset();
  }
  if (teardownDepth_ == 0 && !afterTeardown_.empty()) {
    std::vector<Ref<GameObject>> later;
    later.swap(afterTeardown_);
    for (const Ref<GameObject>& ref : later) {
      if (GameObject* go = ref.Get()) DestroyObjectTree(*go);
    }
  }
}

void World::DestroyComponentNow(Component& component, bool objectDying) {
  (void)objectDying;
  component.destroyRequested_ = true;
  // OnDisable or OnDestroy may destroy this component at once (it is then gone).
  Ref<Component> alive(&component);
  RemoveFromPhases(component);
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    component.OnDisable();
    if (!alive) return;
  }
  if (component.awoken_) {
    component.awoken_ = false;
    component.OnDestroy();
    if (!alive) return;
  }
  scheduler_->StopAllOf(component);
}

// ---------------------------------------------------------------- lifecycle

void World::ActivateComponent(Component& c) {
  if (c.destroyRequested_) return;
  // Awake and OnEnable may destroy the component or its object at once.
  Ref<Component> alive(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (!alive || c.destroyRequested_ || !c.gameObject_->activeInHierarchy_) return;
  }
  if (!c.enabled_ || c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.OnEnable();
  if (!alive || !c.enabledCalled_ || c.destroyRequested_) return;
  if (c.started_) {
    AddToPhases(c);
  } else {
    // Pause and quit reach every enabled component, started or not: a save on
    // quit must not depend on whether the first frame has run yet.
    AddToPhases(c, kApplicationPhases);
    if (!c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(Ref<Component>(&c));
    }
  }
}

void World::DeactivateComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  // Leave the lists first: OnDisable may destroy the component, or enable it again.
  RemoveFromPhases(c);
  c.OnDisable();
}

void World::OnObjectDeactivated(GameObject& object) { scheduler_->StopAllOnObject(object); }

void World::RunStarts() {
  // Start may create more components; they start in this same pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i].Get();
    if (!c) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->enabledCalled_ || c->destroyRequested_) continue;
    // A component whose object is already on its way out (a second copy of a
    // single instance destroying itself at creation) never starts.
    if (c->gameObject_->IsDestroyPending()) continue;
    c->started_ = true;
    c->Start();
    c = startQueue_[i].Get();  // Start may have destroyed it at once
    if (c && c->enabledCalled_ && !c->destroyRequested_) AddToPhases(*c);
  }
  startQueue_.clear();
}

// ---------------------------------------------------------------- phase lists
//
// A component in a phase list is in the run of its kind at PhaseIndex(c)[p], or,
// when it joined during a pass of that list, in `pending` at -(PhaseIndex(c)[p] + 2);
// pending components join their runs as the pass ends, so they are first called
// by the next pass. Runs keep start order; one that loses components between
// passes closes its gaps once they make up half of it.

namespace {
constexpr size_t kPrefetchAhead = 32;  // components fetched ahead of the call in a pass
constexpr size_t kCompactSlack = 32;

struct KindKey {
  const std::type_info* type;
  int order;
  bool operator==(const KindKey&) const = default;
};
struct KindKeyHash {
  size_t operator()(const KindKey& key) const {
    return std::hash<const void*>{}(key.type) ^ (static_cast<size_t>(static_cast<uint32_t>(key.order)) * 0x9E3779B9u);
  }
};
}  // namespace

uint32_t World::KindOf(const std::type_info& type, int executionOrder) {
  // Keyed by the type's identity object: were one type ever to have two (a
  // library loaded twice), it would get two kinds, which costs a run, not order.
  static std::unordered_map<KindKey, uint32_t, KindKeyHash> kinds;
  static KindKey lastKey{nullptr, 0};
  static uint32_t lastKind = 0;
  const KindKey key{&type, executionOrder};
  if (key == lastKey) return lastKind;
  auto [it, added] = kinds.try_emplace(key, static_cast<uint32_t>(kinds.size()));
  lastKey = key;
  lastKind = it->second;
  return lastKind;
}

World::Run& World::RunFor(PhaseList& list, const Component& c) {
  if (c.kind_ >= list.runOfKind.size()) list.runOfKind.resize(c.kind_ + 1, -1);
  if (list.runOfKind[c.kind_] >= 0) return list.runs[static_cast<size_t>(list.runOfKind[c.kind_])];
  // A new kind goes after every run of the same or a lower execution order.
  auto at = std::upper_bound(list.runs.begin(), list.runs.end(), c.executionOrder_,
                             [](int order, const Run& run) { return order < run.order; });
  at = list.runs.insert(at, Run{c.executionOrder_, c.kind_, {}, 0});
  for (size_t i = 0; i < list.runs.size(); ++i) list.runOfKind[list.runs[i].kind] = static_cast<int32_t>(i);
  return *at;
}

World::PhaseIndices& World::PhaseIndex(const Component& c) {
  const uint32_t slot = c.Slot();
  if (slot >= phaseIndex_.size()) {
    PhaseIndices unlisted;
    unlisted.fill(kNotListed);
    phaseIndex_.resize(static_cast<size_t>(slot) + 1, unlisted);
  }
  return phaseIndex_[slot];
}

void World::AddToPhases(Component& c, uint32_t phases) {
  phases &= c.phaseMask_;
  if (!phases) return;
  PhaseIndices& where = PhaseIndex(c);
  for (size_t p = 0; p < kPhaseCount; ++p) {
    if (!(phases & (1u << p)) || where[p] != kNotListed) continue;
    PhaseList& list = phases_[p];
    if (list.iterating) {
      where[p] = -static_cast<int32_t>(list.pending.size()) - 2;
      list.pending.push_back(&c);
    } else {
      Run& run = RunFor(list, c);
      where[p] = static_cast<int32_t>(run.items.size());
      run.items.push_back(&c);
    }
  }
}

void World::RemoveFromPhases(Component& c) {
  if (!c.phaseMask_ || c.Slot() >= phaseIndex_.size()) return;
  PhaseIndices& where = phaseIndex_[c.Slot()];
  for (size_t p = 0; p < kPhaseCount; ++p) {
    const int32_t index = where[p];
    if (index == kNotListed) continue;
    where[p] = kNotListed;
    PhaseList& list = phases_[p];
    if (index < kNotListed) {
      list.pending[static_cast<size_t>(-index - 2)] = nullptr;
      continue;
    }
    Run& run = list.runs[static_cast<size_t>(list.runOfKind[c.kind_])];
    run.items[static_cast<size_t>(index)] = nullptr;
    ++run.holes;
    if (!list.iterating && run.holes * 2 > run.items.size() + kCompactSlack) CompactRun(run, p);
  }
}

void World::CompactRun(Run& run, size_t p) {
  size_t out = 0;
  for (Component* c : run.items) {
    if (!c) continue;
    phaseIndex_[c->Slot()][p] = static_cast<int32_t>(out);
    run.items[out++] = c;
  }
  run.items.resize(out);
  run.holes = 0;
}

void World::EndPass(PhaseList& list, Phase phase) {
  const size_t p = static_cast<size_t>(phase);
  list.iterating = false;
  for (Run& run : list.runs) {
    if (run.holes) CompactRun(run, p);
  }
  // Joined during the pass: they take their places now and run from the next one.
  std::vector<Component*> joined;
  joined.swap(list.pending);
  for (Component* c : joined) {
    if (!c) continue;
    phaseIndex_[c->Slot()][p] = kNotListed;
    AddToPhases(*c, 1u << p);
  }
}

template <class Call>
void World::Dispatch(Phase phase, Call call) {
  PhaseList& list = phases_[static_cast<size_t>(phase)];
  // A pass started from inside a pass of the same list (a pause raised from a
  // pause callback) walks the same runs and leaves the tidying to the outer one.
  const bool outer = !list.iterating;
  list.iterating = true;
  const size_t runCount = list.runs.size();
  for (size_t r = 0; r < runCount; ++r) {
    // Runs neither move nor grow during a pass: joiners wait in `pending`.
    Component* const* items = list.runs[r].items.data();
    const size_t count = list.runs[r].items.size();
    for (size_t i = 0; i < count; ++i) {
      // The objects are spread over the heap; ask for them before they are needed
      // (a prefetch never faults, even should the object be gone by then).
      if (i + kPrefetchAhead < count) {
        if (const Component* ahead = items[i + kPrefetchAhead]) {
          __builtin_prefetch(ahead);
          __builtin_prefetch(reinterpret_cast<const char*>(ahead) + 64);
        }
      }
      if (Component* c = items[i]) call(*c);
    }
  }
  if (outer) EndPass(list, phase);
}

void World::RunPhase(Phase phase) {
  switch (phase) {
    case Phase::FixedUpdate:
      Dispatch(phase, [](Component& c) { c.FixedUpdate(); });
      break;
    case Phase::Update:
      Dispatch(phase, [](Component& c) { c.Update(); });
      break;
    case Phase::LateUpdate:
      Dispatch(phase, [](Component& c) { c.LateUpdate(); });
      break;
    case Phase::ApplicationQuit:
      Dispatch(phase, [](Component& c) { c.OnApplicationQuit(); });
      break;
    case Phase::ApplicationPause:
    case Phase::Count:
      break;
  }
}

size_t World::PhaseListSize(Phase phase) const {
  const PhaseList& list = phases_[static_cast<size_t>(phase)];
  size_t n = 0;
  for (const Component* c : list.pending) n += c ? 1 : 0;
  for (const Run& run : list.runs) n += run.items.size() - run.holes;
  return n;
}

void World::RaiseApplicationPause(bool paused) {
  g_current = this;
  Dispatch(Phase::ApplicationPause, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::RaiseApplicationQuit() {
  g_current = this;
  quitting_ = true;
  RunPhase(Phase::ApplicationQuit);
}

// ---------------------------------------------------------------- systems

void World::AddSystem(std::unique_ptr<WorldSystem> system, std::type_index type) {
  WorldSystem* raw = system.get();
  systemsByType_[type] = raw;
  auto at = std::upper_bound(systems_.begin(), systems_.end(), raw->Order(),
                             [](int order, const std::unique_ptr<WorldSystem>& s) { return order < s->Order(); });
  systems_.insert(at, std::move(system));
  ++systemsVersion_;
}

void World::CallSystems(void (WorldSystem::*hook)()) {
  // A hook may create systems (a canvas enabled by a tween callback brings the
  // UI, event and input systems); they join in order and run from the next
  // call, so walk a copy. Systems live as long as the world: the pointers hold.
  if (systemsSnapshotVersion_ != systemsVersion_) {
    systemsSnapshot_.clear();
    for (const auto& system : systems_) systemsSnapshot_.push_back(system.get());
    systemsSnapshotVersion_ = systemsVersion_;
  }
  const std::vector<WorldSystem*> snapshot = systemsSnapshot_;
  for (WorldSystem* system : snapshot) (system->*hook)();
}

// ---------------------------------------------------------------- the frame

void World::FixedSteps() {
  const double fixed = time_.fixedDeltaTime;
  if (fixed <= 0.0) return;
  time_.fixedAccumulator += time_.frameDeltaTime;
  // A small tolerance keeps 0.02 s frames from losing a step to rounding.
  while (time_.fixedAccumulator + 1e-7 >= fixed) {
    time_.fixedAccumulator -= fixed;
    time_.inFixedStep = true;
    time_.deltaTime = time_.fixedDeltaTime;
    time_.fixedTime += fixed;
    phaseName_ = "FixedUpdate";
    RunPhase(Phase::FixedUpdate);
    phaseName_ = "physics";
    CallSystems(&WorldSystem::OnFixedStep);
    phaseName_ = "fixed routines";
    scheduler_->RunFixedStep();
    time_.inFixedStep = false;
    time_.deltaTime = time_.frameDeltaTime;
    RunStarts();
  }
  if (time_.fixedAccumulator < 0.0) time_.fixedAccumulator = 0.0;
}

void World::DestroySweep() {
  if (!delayedDestroys_.empty()) {
    std::vector<DelayedDestroy> due;
    auto it = std::partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                             [&](const DelayedDestroy& d) { return d.time > time_.time; });
    due.assign(it, delayedDestroys_.end());
    delayedDestroys_.erase(it, delayedDestroys_.end());
    for (const DelayedDestroy& d : due) {
      if (Object* object = ObjectTable::Lookup(d.slot, d.generation)) RequestDestroy(*object);
    }
  }
  // Destroying may queue more (OnDestroy destroying others); drain until empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (const Ref<Object>& ref : queue) {
      if (Object* object = ref.Get()) DestroyNow(*object);
    }
  }
}

void World::Frame(float deltaSeconds) {
  g_current = this;
  inFrame_ = true;
  time_.inFrame = true;
  if (!(deltaSeconds >= 0.0f) || !std::isfinite(deltaSeconds)) deltaSeconds = 0.0f;

  time_.unscaledDeltaTime = deltaSeconds;
  time_.unscaledTime += deltaSeconds;
  time_.realtimeSinceStartup += deltaSeconds;
  const float clamped = std::min(deltaSeconds, time_.maximumDeltaTime);
  time_.frameDeltaTime = clamped * time_.timeScale;
  time_.deltaTime = time_.frameDeltaTime;
  time_.time += time_.frameDeltaTime;

  phaseName_ = "frame start";
  CallSystems(&WorldSystem::OnFrameStart);
  phaseName_ = "Start";
  RunStarts();
  FixedSteps();
  phaseName_ = "Start";
  RunStarts();
  phaseName_ = "Update";
  RunPhase(Phase::Update);
  phaseName_ = "routines";
  scheduler_->RunAfterUpdate();
  phaseName_ = "after update";
  CallSystems(&WorldSystem::OnAfterUpdate);
  phaseName_ = "LateUpdate";
  RunPhase(Phase::LateUpdate);
  phaseName_ = "after late update";
  CallSystems(&WorldSystem::OnAfterLateUpdate);
  phaseName_ = "scenes";
  sceneManager_->Step();
  phaseName_ = "end of frame";
  CallSystems(&WorldSystem::OnEndOfFrame);
  scheduler_->RunEndOfFrame();
  phaseName_ = "destroy";
  DestroySweep();
  ++time_.frameCount;
  phaseName_ = "idle";
  inFrame_ = false;
  time_.inFrame = false;
}

void World::Simulate(float seconds, float step) {
  if (step <= 0.0f) return;
  const long frames = std::lround(seconds / step);
  for (long i = 0; i < frames; ++i) Frame(step);
}

}  // namespace engine
