// Lifecycle callbacks that reach back into the world: destroying, toggling,
// re-parenting and stopping routines from inside the calls the world is making.
// Each case here once read freed memory or lost a callback.

#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using enginetest::Journal;
using enginetest::WorldFixture;

namespace {

// A component whose callbacks run whatever the test hands it.
struct Hooked : Component {
  // Stays null until ReentryTest::Hook sets it, and Note records nothing while it is null, so a
  // callback that runs inside AddComponent leaves no line.
  Journal* journal = nullptr;
  std::string id;
  std::function<void(Hooked&)> onAwake, onEnable, onStart, onDisable, onDestroy;

  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("OnEnable", onEnable); }
  void Start() override { Run("Start", onStart); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Run("OnDisable", onDisable); }
  void OnDestroy() override { Run("OnDestroy", onDestroy); }

 private:
  void Note(const std::string& what) {
    if (journal) journal->Add(id + "." + what);
  }
  void Run(const std::string& what, std::function<void(Hooked&)>& hook) {
    // The line is written before the hook runs, so it is kept even when the hook destroys the
    // component, and the line of a nested callback lands after it.
    Note(what);
    // The hook may free this component: move it out first and touch nothing after.
    if (hook) {
      // The local owns the function and its captures for as long as the call runs. Calling through
      // the member would destroy the function in mid-call once the component is freed.
      auto call = std::move(hook);
      call(*this);
    }
  }
};

class ReentryTest : public WorldFixture {
 protected:
  Journal journal;

  // Added to a held object so the hooks are in place before Awake.
  Hooked* Hook(GameObject* go, const std::string& id) {
    auto* h = go->AddComponent<Hooked>();
    h->journal = &journal;
    h->id = id;
    return h;
  }
  // Nothing here wakes until ReleaseHeld is called on the topmost object; children attached this
  // way wake along with it.
  GameObject* Held(const std::string& name, GameObject* parent = nullptr) {
    GameObject* go = world->CreateHeldGameObject(name);
    if (parent) go->GetTransform().SetParent(&parent->GetTransform(), false);
    return go;
  }
  Scene& Level() {
    Scene* scene = world->FindScene("Level");
    return scene ? *scene : world->CreateScene("Level");
  }
};

void DestroyOwnObjectNow(Hooked& h) { DestroyImmediate(&h.GetGameObject()); }
void DestroySelfNow(Hooked& h) { DestroyImmediate(&h); }

}  // namespace

// ---------------------------------------------------------------- destroying itself

TEST_F(ReentryTest, ObjectDestroyedAtOnceFromEachOfItsOwnCallbacks) {
  struct Case {
    const char* when;
    // A pointer to member picks the hook to fill, so one loop body serves the whole table: for the
    // first row, first->*c.hook is first->onAwake.
    std::function<void(Hooked&)> Hooked::*hook;
    bool deactivate;  // the callback is reached by SetActive(false)
    bool destroy;     // the callback is reached by Destroy
  };
  // Awake, OnEnable and Start need neither flag, because releasing the object and the first Step
  // already reach them. OnDisable appears twice, since deactivation and destruction reach it by
  // different paths.
  const Case cases[] = {
      {"Awake", &Hooked::onAwake, false, false},
      {"OnEnable", &Hooked::onEnable, false, false},
      {"Start", &Hooked::onStart, false, false},
      {"OnDisable", &Hooked::onDisable, true, false},
      {"OnDisable (destroy)", &Hooked::onDisable, false, true},
      {"OnDestroy", &Hooked::onDestroy, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    journal.lines.clear();
    GameObject* go = Held("Victim");
    Hooked* first = Hook(go, "first");
    first->*c.hook = DestroyOwnObjectNow;
    Hook(go, "second");
    GameObject* child = Held("Child", go);
    Hook(child, "child");
    Ref<GameObject> ref = go;
    Ref<GameObject> childRef = child;
    world->ReleaseHeld(*go, Level());
    Step();
    if (ref && c.deactivate) go->SetActive(false);
    if (ref && c.destroy) Destroy(go);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // A child that never woke gets no OnDestroy, and one that did gets exactly one, so the counts
    // must match as 0 and 0 or as 1 and 1, depending on how far the object came.
    EXPECT_EQ(journal.Count("child.OnDestroy"), journal.Count("child.Awake"));
    EXPECT_LE(journal.Count("first.OnDestroy"), 1u);
    EXPECT_LE(journal.Count("second.OnDestroy"), 1u);
  }
}

TEST_F(ReentryTest, ComponentDestroyedAtOnceFromItsOwnAwakeOrStart) {
  for (auto hook : {&Hooked::onAwake, &Hooked::onEnable, &Hooked::onStart}) {
    GameObject* go = Make("Host");
    // The object is switched off first so that adding components does not wake them.
    // SetActive(true) below then runs Awake and OnEnable with the hook already in place, and Step
    // brings Start.
    go->SetActive(false);
    Hooked* h = Hook(go, "h");
    h->*hook = DestroySelfNow;
    Hooked* other = Hook(go, "other");
    Ref<Hooked> ref = h;
    go->SetActive(true);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(other->HasStarted()) << "the component behind it still wakes and starts";
    DestroyImmediate(go);
  }
}

TEST_F(ReentryTest, AwakeDestroyingALaterComponentOrSiblingLosesNoOtherCallback) {
  GameObject* parent = Held("Parent");
  Hooked* killer = Hook(parent, "killer");
  Hooked* doomed = Hook(parent, "doomed");
  Hook(parent, "kept");
  GameObject* first = Held("First", parent);
  GameObject* second = Held("Second", parent);
  Hooked* firstHook = Hook(first, "first");
  Hook(second, "second");
  Ref<Hooked> doomedRef = doomed;
  Ref<GameObject> secondRef = second;
  // killer sits before doomed, and First before Second, so each hook removes an entry that the
  // waking pass has yet to reach: once in the component list and once among the children.
  killer->onAwake = [doomedRef](Hooked&) { DestroyImmediate(doomedRef.Get()); };
  firstHook->onAwake = [secondRef](Hooked&) { DestroyImmediate(secondRef.Get()); };
  world->ReleaseHeld(*parent, Level());
  EXPECT_EQ(journal.Count("kept.Awake"), 1u) << "removing an earlier entry must not skip the next one";
  EXPECT_EQ(journal.Count("doomed.Awake"), 0u);
  EXPECT_EQ(journal.Count("second.Awake"), 0u);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(parent->GetTransform().GetChildCount(), 1u);
}

TEST_F(ReentryTest, ChildDestroyingItsParentAtOnceFromOnDestroy) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  Hook(parent, "parent");
  Hooked* c = Hook(child, "child");
  Ref<GameObject> parentRef = parent;
  // Destroying the parent can reach the child again while the child is still inside its own
  // OnDestroy, so the teardown has to cope with an object that is already going.
  c->onDestroy = [parentRef](Hooked&) { DestroyImmediate(parentRef.Get()); };
  Step();
  Destroy(child);
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_EQ(journal.Count("parent.OnDestroy"), 1u);
  EXPECT_LT(journal.IndexOf("child.OnDestroy"), journal.IndexOf("parent.OnDestroy"));
}

TEST_F(ReentryTest, OnDestroyRemovingASiblingComponentOrReparentingLeavesNothingDangling) {
  GameObject* go = Make("Dying");
  Hooked* a = Hook(go, "a");
  Hooked* b = Hook(go, "b");
  Hooked* c = Hook(go, "c");
  GameObject* child = Make("Child", go);
  GameObject* outsider = Make("Outsider");
  Ref<Hooked> aRef = a;
  Ref<GameObject> childRef = child, outsiderRef = outsider;
  // c runs first (last added): it removes a, moves the child out and adopts an outsider.
  c->onDestroy = [aRef, childRef, outsiderRef, go](Hooked&) {
    // a is destroyed while its object is already working through its components. It gets its
    // OnDestroy from this call and must not get another from the outer pass, while b must still
    // get its own.
    DestroyImmediate(aRef.Get());
    childRef->GetTransform().SetParent(nullptr);
    outsiderRef->GetTransform().SetParent(&go->GetTransform());
  };
  (void)b;
  Step();
  DestroyImmediate(go);
  EXPECT_EQ(journal.Count("a.OnDestroy"), 1u);
  EXPECT_EQ(journal.Count("b.OnDestroy"), 1u);
  // Whatever the world decided for them, no scene lists a freed object.
  for (const auto& scene : world->GetScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      EXPECT_EQ(root->GetTransform().GetParent(), nullptr);
      EXPECT_FALSE(root->GetName().empty());
    }
  }
  // Attaching to an object that is being destroyed may end in two ways, and both are accepted: the
  // outsider dies with it, or it survives without a parent.
  if (outsiderRef) {
    EXPECT_EQ(outsiderRef->GetTransform().GetParent(), nullptr);
  }
  Step();
}

TEST_F(ReentryTest, SceneRootDestroyingAnotherRootAtOnceDuringSceneTeardown) {
  Scene& level = Level();
  world->SetActiveScene(&level);
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  Hook(b, "b");
  Hooked* h = Hook(a, "a");
  Ref<GameObject> aRef = a;
  // Roots go last first: B is destroyed, then A, whose OnDestroy reaches back for B.
  Hooked* bh = b->GetComponent<Hooked>();
  // B's hook destroys A while the scene is still going through its roots, so A must get its single
  // OnDestroy here and not a second one from the scene.
  bh->onDestroy = [aRef](Hooked&) { DestroyImmediate(aRef.Get()); };
  (void)h;
  Step();
  world->DestroyScene(level);
  EXPECT_FALSE(aRef);
  EXPECT_EQ(journal.Count("a.OnDestroy"), 1u);
}

// ---------------------------------------------------------------- toggling

TEST_F(ReentryTest, ReactivatedFromOnDisableEveryComponentIsEnabledAndUpdates) {
  GameObject* go = Make("Toggler");
  Hook(go, "a");
  Hooked* b = Hook(go, "b");
  // The object is switched back on while the outer SetActive(false) is still under way. The outer
  // call must not go on to leave a component disabled on an object that is active again.
  b->onDisable = [](Hooked& self) { self.GetGameObject().SetActive(true); };
  Step();
  go->SetActive(false);
  EXPECT_TRUE(go->ActiveInHierarchy());
  journal.lines.clear();
  Step();
  EXPECT_EQ(journal.Count("a.Update"), 1u) << "a was disabled after its object came back";
  EXPECT_EQ(journal.Count("b.Update"), 1u);
}

TEST_F(ReentryTest, DeactivatedFromOnEnableStaysOff) {
  GameObject* go = Held("Toggler");
  Hooked* a = Hook(go, "a");
  Hook(go, "b");
  // a is enabled first and turns the object off before b has its turn, so b must be passed over:
  // no OnEnable, and no Update in the Step that follows.
  a->onEnable = [](Hooked& self) { self.GetGameObject().SetActive(false); };
  world->ReleaseHeld(*go, Level());
  EXPECT_FALSE(go->ActiveInHierarchy());
  Step();
  EXPECT_EQ(journal.Count("a.Update") + journal.Count("b.Update"), 0u);
  EXPECT_EQ(journal.Count("b.OnEnable"), 0u);
}

// ---------------------------------------------------------------- routines

namespace {
struct Waiter : Component {
  int resumed = 0;
  Routine WaitOn(std::function<bool()> predicate) {
    co_await WaitUntil(std::move(predicate));
    ++resumed;
  }
};
}  // namespace

TEST_F(ReentryTest, WaitUntilPredicateDestroyingItsHostOrStoppingItsRoutine) {
  {
    GameObject* go = Make("Host");
    auto* w = go->AddComponent<Waiter>();
    Ref<GameObject> ref = go;
    // The predicate belongs to the wait of a routine that its own call brings down, so it has to
    // stay alive until it has returned.
    w->StartCoroutine(w->WaitOn([ref] {
      DestroyImmediate(ref.Get());
      return true;
    }));
    Steps(2);
    EXPECT_FALSE(ref);
  }
  {
    GameObject* go = Make("Host");
    auto* w = go->AddComponent<Waiter>();
    // StartCoroutine returns the handle only after the lambda has been built, so the lambda shares
    // a slot that is filled in afterwards.
    auto handle = std::make_shared<CoroutineHandle>();
    *handle = w->StartCoroutine(w->WaitOn([handle, w] {
      w->StopCoroutine(*handle);
      return true;
    }));
    Steps(2);
    // Although the predicate answered true, the routine was stopped during that very call and must
    // not resume.
    EXPECT_EQ(w->resumed, 0);
    EXPECT_EQ(world->GetScheduler().Count(), 0u);
  }
}

// ---------------------------------------------------------------- world teardown

namespace {
struct Lingering : Component {
  int* sceneQueries = nullptr;
  Routine Forever() {
    while (true) co_await WaitForSeconds(1.0f);
  }
  void OnDestroy() override {
    // Saving on the way out asks where it is; the world is ending, not gone.
    if (World* world = World::CurrentOrNull()) {
      (void)world->GetSceneManager().GetActiveScene();
      (void)world->GetScheduler().Count();
      if (sceneQueries) ++*sceneQueries;
    }
  }
};
}  // namespace

TEST_F(ReentryTest, WorldEndsWithLiveRoutinesPendingDestroysAndHeldObjects) {
  int queries = 0;
  GameObject* keeper = Make("Keeper");
  DontDestroyOnLoad(keeper);
  auto* k = keeper->AddComponent<Lingering>();
  k->sceneQueries = &queries;
  k->StartCoroutine(k->Forever());
  GameObject* doomed = Make("Doomed", Make("Root"));
  auto* d = doomed->AddComponent<Lingering>();
  d->sceneQueries = &queries;
  d->StartCoroutine(d->Forever());
  Destroy(doomed);
  Destroy(Make("Later"), 5.0f);
  GameObject* held = world->CreateHeldGameObject("Template");
  world->CreateHeldGameObject("TemplateChild")->GetTransform().SetParent(&held->GetTransform(), false);
  held->AddComponent<Lingering>()->sceneQueries = &queries;
  Step();
  // The world is ended here and not left to the fixture's teardown, so that queries is still in
  // scope when the keeper's OnDestroy writes to it.
  world.reset();
  EXPECT_EQ(queries, 2) << "the doomed one in the sweep, the keeper at the end; the held one never woke";
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
}
