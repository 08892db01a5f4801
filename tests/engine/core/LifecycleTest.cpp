/*
 * Checks the order in which the world calls its components, from Awake to OnDestroy, and which
 * components are left out. Recorders write a line to a shared journal for each callback, and the
 * tests compare those lines with the expected sequence. A held or inactive object is not woken
 * until it is released or activated, and Start waits for the next frame. Later tests change the
 * world from inside a callback, where lists being walked must neither skip nor repeat a component.
 * Journals are often cleared after a first Step so that the start-up calls don't mix with those
 * under test.
 */
#include "support/WorldFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Journal;
using enginetest::WorldFixture;

namespace {

class Recorder : public Component {
 public:
  Journal* journal = nullptr;
  std::string id;
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Log("Quit"); }

 private:
  // Without a journal the call is dropped. A recorder added to an active object therefore loses
  // its Awake and OnEnable lines, since both run inside AddComponent before the caller can set the
  // field.
  void Log(const std::string& what) {
    if (journal) journal->Add(id + "." + what);
  }
};

// Gives a full record only on held or inactive objects. On an active one the first line to appear
// is Start, because Awake and OnEnable have run by the time the journal is set.
Recorder* AddRecorder(GameObject* go, Journal& journal, const std::string& id) {
  // Added while the object is held so Awake sees the fields already set.
  auto* r = go->AddComponent<Recorder>();
  r->journal = &journal;
  r->id = id;
  return r;
}

class UpdateOnly : public Component {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

class Passive : public Component {};

class Early : public Component {
 public:
  // Read from the type, not the instance, and lower values run first. Middle declares none and
  // falls between -100 and 100.
  static constexpr int kExecutionOrder = -100;
  Journal* journal = nullptr;
  void Update() override { journal->Add("early"); }
};
class Late : public Component {
 public:
  static constexpr int kExecutionOrder = 100;
  Journal* journal = nullptr;
  void Update() override { journal->Add("late"); }
};
class Middle : public Component {
 public:
  Journal* journal = nullptr;
  void Update() override { journal->Add("middle"); }
};

// The journal outlives the world, which calls OnDisable/OnDestroy as it goes.
class LifecycleTest : public WorldFixture {
 protected:
  Journal journal;
};

}  // namespace

TEST_F(LifecycleTest, SceneReleaseRunsEveryAwakeAndEnableBeforeAnyStart) {
  Scene& scene = world->CreateScene("Level");
  GameObject* a = world->CreateHeldGameObject("A");
  GameObject* b = world->CreateHeldGameObject("B");
  b->GetTransform().SetParent(&a->GetTransform(), false);
  GameObject* c = world->CreateHeldGameObject("C");
  AddRecorder(a, journal, "a");
  AddRecorder(b, journal, "b");
  AddRecorder(c, journal, "c");
  EXPECT_TRUE(journal.lines.empty()) << "held objects get no lifecycle calls";

  // B is a child of A and goes into the scene with it, so two releases cover the three objects.
  // Start is left to the Step below.
  world->ReleaseHeld(*a, scene);
  world->ReleaseHeld(*c, scene);
  Step();

  // The latest OnEnable is set against the earliest Start: if even one object started before
  // another was enabled, the comparison would fail.
  size_t lastAwakeOrEnable =
      std::max({journal.IndexOf("a.OnEnable"), journal.IndexOf("b.OnEnable"), journal.IndexOf("c.OnEnable")});
  size_t firstStart = std::min({journal.IndexOf("a.Start"), journal.IndexOf("b.Start"), journal.IndexOf("c.Start")});
  ASSERT_LT(lastAwakeOrEnable, journal.lines.size());
  EXPECT_LT(lastAwakeOrEnable, firstStart);
  EXPECT_LT(journal.IndexOf("a.Awake"), journal.IndexOf("b.Awake")) << "parents wake first";
  EXPECT_LT(journal.IndexOf("a.Start"), journal.IndexOf("a.FixedUpdate"));
  EXPECT_LT(journal.IndexOf("a.FixedUpdate"), journal.IndexOf("a.Update"));
  EXPECT_LT(journal.IndexOf("a.Update"), journal.IndexOf("a.LateUpdate"));
  EXPECT_EQ(journal.Count("a.Start"), 1u);
}

TEST_F(LifecycleTest, ComponentAddedToActiveObjectWakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject* go = Make("Hero");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_TRUE(r->HasAwoken());
  // Set only after the component has woken, so the journal misses Awake and OnEnable and holds
  // exactly the four calls of the first frame.
  r->journal = &journal;
  r->id = "r";
  Step();
  ASSERT_EQ(journal.lines.size(), 4u);
  EXPECT_EQ(journal.lines[0], "r.Start");
  EXPECT_EQ(journal.lines[1], "r.FixedUpdate");
  EXPECT_EQ(journal.lines[2], "r.Update");
  EXPECT_EQ(journal.lines[3], "r.LateUpdate");
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = Make("Door");
  // Switched off before the recorder is added, so that Awake is put off and the journal is in
  // place when it comes.
  go->SetActive(false);
  AddRecorder(go, journal, "d");
  Step();
  EXPECT_TRUE(journal.lines.empty());
  go->SetActive(true);
  // No Step follows the activation, so Start is not in the list yet: Awake and OnEnable run inside
  // SetActive, Start with the next frame.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"d.Awake", "d.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableOrUpdates) {
  GameObject* go = Make("Lamp");
  go->SetActive(false);
  Recorder* r = AddRecorder(go, journal, "l");
  // Disabled before the object is activated. Awake depends on the object alone and still runs,
  // while OnEnable and Start wait for the component's own flag.
  r->SetEnabled(false);
  go->SetActive(true);
  Steps(2);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"l.Awake"}));
  r->SetEnabled(true);
  Step();
  // Index 0 is the Awake from the activation. OnEnable comes from SetEnabled and Start from the
  // Step after it, so Start was put off and not lost.
  EXPECT_EQ(journal.lines[1], "l.OnEnable");
  EXPECT_EQ(journal.lines[2], "l.Start");
}

TEST_F(LifecycleTest, DeactivationDisablesChildrenFirstAndEveryoneReadsInactive) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  GameObject* grandchild = Make("Grandchild", child);
  AddRecorder(parent, journal, "p");
  AddRecorder(child, journal, "c");
  AddRecorder(grandchild, journal, "g");
  Step();
  journal.lines.clear();

  parent->SetActive(false);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"g.OnDisable", "c.OnDisable", "p.OnDisable"}));
  EXPECT_FALSE(grandchild->ActiveInHierarchy());
  // The grandchild's own flag stays true; only the parent above it is off. This is what lets the
  // whole branch return when the parent is switched on.
  EXPECT_TRUE(grandchild->ActiveSelf());

  journal.lines.clear();
  Step();
  EXPECT_TRUE(journal.lines.empty()) << "inactive objects get no per-frame calls";
  parent->SetActive(true);
  // Coming back runs parents first, the reverse of going down, and brings no second Awake.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndRunsChildrenFirst) {
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  AddRecorder(parent, journal, "p");
  AddRecorder(child, journal, "c");
  Step();
  Ref<GameObject> parentRef = parent;
  Ref<GameObject> childRef = child;
  journal.lines.clear();

  Destroy(parent);
  EXPECT_TRUE(parentRef) << "still alive until the sweep";
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The frame's update calls fill the front of the journal, so only the last four lines belong to
  // the sweep. All OnDisable calls come before the first OnDestroy.
  std::vector<std::string> tail(journal.lines.end() - 4, journal.lines.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"c.OnDisable", "p.OnDisable", "c.OnDestroy", "p.OnDestroy"}));
  EXPECT_LT(journal.IndexOf("p.Update"), journal.IndexOf("p.OnDisable"))
      << "the frame still updates it before the sweep";
}

TEST_F(LifecycleTest, TeardownOfATreeGoesChildrenFirstAndSiblingsInOrder) {
  GameObject* root = Make("Root");
  GameObject* a = Make("A", root);
  GameObject* a1 = Make("A1", a);
  GameObject* a2 = Make("A2", a);
  GameObject* b = Make("B", root);
  // The first pair is spelled out because it fixes the element type of the list; the bare braces
  // after it are converted to that type.
  for (auto [go, id] : {std::pair{root, "r"}, {a, "a"}, {a1, "a1"}, {a2, "a2"}, {b, "b"}}) AddRecorder(go, journal, id);
  Step();
  journal.lines.clear();
  DestroyImmediate(root);
  // Two passes over the same tree. Disabling goes backwards through parent-first order: r, a, a1,
  // a2, b becomes b, a2, a1, a, r. Destroying takes children before parents but keeps siblings in
  // order: a1, a2, a, b, r.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"b.OnDisable", "a2.OnDisable", "a1.OnDisable", "a.OnDisable", "r.OnDisable",
                                      "a1.OnDestroy", "a2.OnDestroy", "a.OnDestroy", "b.OnDestroy", "r.OnDestroy"}));
  EXPECT_EQ(world->ObjectCount(), 0u);
}

namespace {
// Destroys another tree at once from its OnDestroy: the inner teardown runs
// inside the outer one and each keeps its own order.
class DestroysOther : public Recorder {
 public:
  Ref<GameObject> other;
  void OnDestroy() override {
    Recorder::OnDestroy();
    // Read through the handle, so a tree that is already gone is passed over and not destroyed a
    // second time.
    if (GameObject* go = other.Get()) DestroyImmediate(go);
  }
};
}  // namespace

TEST_F(LifecycleTest, TeardownStartedFromOnDestroyKeepsBothTreesInOrder) {
  GameObject* first = Make("First");
  GameObject* firstChild = Make("FirstChild", first);
  GameObject* second = Make("Second");
  GameObject* secondChild = Make("SecondChild", second);
  auto* killer = firstChild->AddComponent<DestroysOther>();
  killer->journal = &journal;
  killer->id = "fc";
  killer->other = second;
  AddRecorder(first, journal, "f");
  AddRecorder(secondChild, journal, "sc");
  AddRecorder(second, journal, "s");
  Step();
  journal.lines.clear();
  // The outer teardown has disabled both its objects and is at fc.OnDestroy when the second tree
  // goes. That inner teardown runs both its passes to the end, and only then does f.OnDestroy
  // follow. Working lists shared between the two would mix or lose entries.
  DestroyImmediate(first);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"fc.OnDisable", "f.OnDisable", "fc.OnDestroy", "sc.OnDisable",
                                                     "s.OnDisable", "sc.OnDestroy", "s.OnDestroy", "f.OnDestroy"}));
  EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedComponentLeavesItsObjectAlive) {
  GameObject* go = Make("Box");
  Recorder* r = AddRecorder(go, journal, "r");
  Step();
  Ref<Recorder> ref = r;
  // Given the component and not its object, Destroy removes just that one at the end of the frame.
  Destroy(r);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(journal.Count("r.OnDestroy"), 1u);
}

TEST_F(LifecycleTest, DestroyInsideUpdateOfAnotherComponentIsSafe) {
  struct Killer : Component {
    Ref<GameObject> victim;
    void Update() override {
      if (victim) DestroyImmediate(victim.Get());
    }
  };
  GameObject* victim = Make("Victim");
  auto* counter = victim->AddComponent<UpdateOnly>();
  (void)counter;
  GameObject* killerObject = Make("Killer");
  // The killer runs first so the victim is removed mid-phase.
  auto* killer = killerObject->AddComponent<Killer>();
  killer->victim = victim;
  Step();
  // The second frame goes over the list without the victim. The killer's handle reads null by now,
  // so it does not destroy again.
  Step();
  EXPECT_FALSE(killer->victim);
}

TEST_F(LifecycleTest, OnlyOverridingComponentsJoinPhaseLists) {
  GameObject* go = Make("Many");
  // These override no per-frame method and must stay out of every phase list, so that idle
  // components cost nothing per frame. Of the eleven added, only the last joins, and only for
  // Update.
  for (int i = 0; i < 10; ++i) go->AddComponent<Passive>();
  go->AddComponent<UpdateOnly>();
  Step();
  EXPECT_EQ(world->PhaseListSize(Phase::Update), 1u);
  EXPECT_EQ(world->PhaseListSize(Phase::FixedUpdate), 0u);
  EXPECT_EQ(world->PhaseListSize(Phase::LateUpdate), 0u);
}

TEST_F(LifecycleTest, ExecutionOrderDecidesUpdateOrderRegardlessOfCreation) {
  GameObject* go = Make("Ordered");
  // Added in the reverse of the expected order, so creation order cannot give the right answer by
  // chance.
  go->AddComponent<Late>()->journal = &journal;
  go->AddComponent<Middle>()->journal = &journal;
  go->AddComponent<Early>()->journal = &journal;
  Step();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"early", "middle", "late"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndQuitReachActiveComponents) {
  GameObject* go = Make("Manager");
  AddRecorder(go, journal, "m");
  GameObject* off = Make("Off");
  AddRecorder(off, journal, "o");
  Step();
  off->SetActive(false);
  // Drops the start-up calls and the OnDisable that switching off the second object has just
  // written.
  journal.lines.clear();
  world->RaiseApplicationPause(true);
  world->RaiseApplicationPause(false);
  world->RaiseApplicationQuit();
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"m.Pause(true)", "m.Pause(false)", "m.Quit"}));
  EXPECT_TRUE(world->IsQuitting());
}

TEST_F(LifecycleTest, DontDestroyOnLoadSurvivesSceneDestruction) {
  Scene& level = world->CreateScene("Level");
  world->SetActiveScene(&level);
  GameObject* keeper = Make("Keeper");
  GameObject* local = Make("Local");
  // Moves the keeper into the world's own lasting scene at once, so destroying the level no longer
  // reaches it.
  DontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef = keeper, localRef = local;
  world->DestroyScene(level);
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(localRef);
  EXPECT_EQ(keeper->GetScene(), &world->GetDontDestroyOnLoadScene());
}

TEST_F(LifecycleTest, StartCreatingObjectsStartsThemInTheSamePass) {
  struct Spawner : Component {
    Journal* journal = nullptr;
    void Start() override {
      journal->Add("spawner.Start");
      // The object is active, so the new recorder wakes inside this call and queues its Start
      // while the pass over starting components is still running. That pass has to pick up entries
      // added behind it, or the recorder would reach Update without having started.
      auto* r = GetGameObject().AddComponent<Recorder>();
      r->journal = journal;
      r->id = "spawned";
    }
  };
  // Setting the journal after AddComponent is early enough here, since only Start uses it and
  // Start waits for Step.
  Make("Spawner")->AddComponent<Spawner>()->journal = &journal;
  Step();
  EXPECT_LT(journal.IndexOf("spawner.Start"), journal.IndexOf("spawned.Start"));
  EXPECT_LT(journal.IndexOf("spawned.Start"), journal.IndexOf("spawned.Update"));
}

TEST_F(LifecycleTest, BatchReleaseLetsTheFirstAwakeFindTheLastRoot) {
  struct Finder : Component {
    size_t found = 0;
    // Runs during the release, so the count shows which objects could be found at the moment the
    // first root woke.
    void Awake() override { found = FindObjectsOfType<Recorder>(true).size(); }
  };
  Scene& scene = world->CreateScene("Level");
  GameObject* first = world->CreateHeldGameObject("First");
  Finder* finder = first->AddComponent<Finder>();
  GameObject* last = world->CreateHeldGameObject("Last");
  AddRecorder(last, journal, "last");
  // Both roots are put in the scene before either wakes. The finder on the first therefore counts
  // the recorder on the last, giving 1 and not 0.
  world->ReleaseHeldBatch({first, last}, scene);
  EXPECT_EQ(finder->found, 1u);
  EXPECT_EQ(scene.RootCount(), 2u);
}

TEST_F(LifecycleTest, QuitReachesAComponentWhoseFirstFrameHasNotRun) {
  AddRecorder(Make("Fresh"), journal, "f");
  // No frame has run, so the component is awake but not started; the quit call must not depend on
  // Start.
  world->RaiseApplicationQuit();
  EXPECT_EQ(journal.Count("f.Quit"), 1u);
  EXPECT_EQ(journal.Count("f.Start"), 0u);
}

namespace {
struct LateSystem : WorldSystem {
  explicit LateSystem(World&) {}
  // Sorts ahead of a system with the default order, so adding this one moves the creating system
  // along the list while its hook is running.
  int Order() const override { return -50; }
  int calls = 0;
  void OnAfterLateUpdate() override { ++calls; }
};
struct CreatingSystem : WorldSystem {
  explicit CreatingSystem(World& w) : world(w) {}
  World& world;
  int calls = 0;
  void OnAfterLateUpdate() override {
    ++calls;
    // Creates the system on the first call and finds the existing one on later calls, so repeating
    // it each frame adds nothing.
    world.GetOrAddSystem<LateSystem>();  // sorts in front of this one
  }
};
}  // namespace

TEST_F(LifecycleTest, SystemCreatedInsideAHookRunsFromTheNextCallAndNothingRunsTwice) {
  CreatingSystem& creator = world->GetOrAddSystem<CreatingSystem>();
  Step();
  // With the new system inserted in front, a walk by plain index would meet the creator again at
  // the next position and count 2.
  EXPECT_EQ(creator.calls, 1);
  LateSystem* late = world->GetSystem<LateSystem>();
  ASSERT_NE(late, nullptr);
  // The newcomer's place was already passed when it was created, so it has no call in this frame
  // and its first in the next one.
  EXPECT_EQ(late->calls, 0);
  Step();
  EXPECT_EQ(creator.calls, 2);
  EXPECT_EQ(late->calls, 1);
}

TEST_F(LifecycleTest, ObjectDestroyedAtCreationNeverStarts) {
  struct SelfRemoving : Component {
    // Destroy only marks the object until the end of the frame. The child below is therefore still
    // woken, but is gone before it would be started.
    void Awake() override { Destroy(&GetGameObject()); }
  };
  GameObject* parent = world->CreateHeldGameObject("Copy");
  parent->AddComponent<SelfRemoving>();
  GameObject* child = world->CreateHeldGameObject("Child");
  child->GetTransform().SetParent(&parent->GetTransform(), false);
  AddRecorder(child, journal, "child");
  world->ReleaseHeld(*parent, world->CreateScene("Level"));
  Step();
  EXPECT_EQ(journal.Count("child.Awake"), 1u);
  EXPECT_EQ(journal.Count("child.Start"), 0u);
  EXPECT_EQ(journal.Count("child.Update"), 0u);
  // Having had its Awake, the child also gets its OnDestroy, so whatever the first set up can be
  // released by the second.
  EXPECT_EQ(journal.Count("child.OnDestroy"), 1u);
}

// ---------------------------------------------------------------- activation of a subtree

namespace {
// Counts what the root's callbacks can see below it: a nav surface built in
// Awake or a cache of child parts needs the whole active subtree.
struct Part : Component {};
// Each callback counts the active parts at the moment it runs. It needs at least one child, since
// Awake reads child 0 without checking.
struct Assembly : Component {
  size_t inAwake = 0, inEnable = 0, inStart = 0;
  bool childActiveInAwake = false;
  void Awake() override {
    inAwake = GetGameObject().GetComponentsInChildren<Part>().size();
    childActiveInAwake = GetTransform().GetChild(0)->GetGameObject().ActiveInHierarchy();
  }
  void OnEnable() override { inEnable = GetGameObject().GetComponentsInChildren<Part>().size(); }
  void Start() override { inStart = GetGameObject().GetComponentsInChildren<Part>().size(); }
};
}  // namespace

TEST_F(LifecycleTest, ChildrenReadActiveFromTheirParentsAwakeAndOnEnable) {
  TypeRegistry::Instance().RegisterComponent<Part>("LifecycleTestPart");
  TypeRegistry::Instance().RegisterComponent<Assembly>("LifecycleTestAssembly");
  // A root with a Part, two active children with a Part each (one with a
  // grandchild) and an inactive child that must stay out.
  auto build = [&](GameObject* root) {
    // The root's own part counts as well. With Left, Right and the Tip below Right this makes 4;
    // the part on Off would make 5 if inactive children were let in.
    root->AddComponent<Part>();
    root->AddComponent<Assembly>();
    for (const char* name : {"Left", "Right"}) {
      GameObject* child = world->CreateHeldGameObject(name);
      child->GetTransform().SetParent(&root->GetTransform(), false);
      child->AddComponent<Part>();
    }
    GameObject* grandchild = world->CreateHeldGameObject("Tip");
    // Child 1 is Right, the second one made by the loop, so the tip hangs two levels below the
    // root.
    grandchild->GetTransform().SetParent(root->GetTransform().GetChild(1), false);
    grandchild->AddComponent<Part>();
    GameObject* off = world->CreateHeldGameObject("Off");
    // Switched off before it is parented, so it is at no time active below the root.
    off->SetActive(false);
    off->GetTransform().SetParent(&root->GetTransform(), false);
    off->AddComponent<Part>();
  };
  struct Way {
    const char* name;
    std::function<GameObject*()> activate;
  };
  // Each entry builds the same tree and brings it to life by a different route, then returns the
  // root whose callbacks ran. The checks below are shared, so all four routes must give the same
  // result.
  const Way ways[] = {
      {"scene release",
       [&] {
         GameObject* root = world->CreateHeldGameObject("Root");
         build(root);
         world->ReleaseHeld(*root, world->CreateScene("Level"));
         return root;
       }},
      {"SetActive(true)",
       [&] {
         // Here the root is already in the world but inactive while the tree is built, so
         // SetActive has the whole subtree to wake.
         GameObject* root = Make("Root");
         root->SetActive(false);
         build(root);
         root->SetActive(true);
         return root;
       }},
      {"re-parented under an active object",
       [&] {
         GameObject* root = world->CreateHeldGameObject("Root");
         build(root);
         // The held tree becomes active only by joining an active parent, without a release of its
         // own.
         root->GetTransform().SetParent(&Make("Holder")->GetTransform(), false);
         return root;
       }},
      {"Instantiate",
       [&] {
         GameObject* original = world->CreateHeldGameObject("Template");
         build(original);
         // The original stays held and is not woken; the returned copy is the one whose counts are
         // read.
         return Instantiate(*original);
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    GameObject* root = way.activate();
    ASSERT_NE(root, nullptr);
    auto* assembly = root->GetComponent<Assembly>();
    ASSERT_NE(assembly, nullptr);
    // Needed for inStart, which is filled only when the frame starts the component.
    Step();
    EXPECT_TRUE(assembly->childActiveInAwake);
    EXPECT_EQ(assembly->inAwake, 4u);
    EXPECT_EQ(assembly->inEnable, 4u);
    EXPECT_EQ(assembly->inStart, 4u);
  }
}

TEST_F(LifecycleTest, ChildSwitchedOffOrDestroyedByItsParentsAwakeIsNeverWoken) {
  struct Pruner : Component {
    std::function<void(Pruner&)> onAwake;
    void Awake() override { onAwake(*this); }
  };
  // Each action stops the child in another way from within the parent's Awake. The third moves it
  // out to be a root first, so waking must not go on with a child that has left the tree.
  const std::function<void(GameObject&)> actions[] = {
      [](GameObject& child) { child.SetActive(false); },
      [](GameObject& child) { DestroyImmediate(&child); },
      [](GameObject& child) {
        child.GetTransform().SetParent(nullptr);
        child.SetActive(false);
      },
  };
  for (const auto& act : actions) {
    journal.lines.clear();
    GameObject* root = world->CreateHeldGameObject("Root");
    GameObject* child = world->CreateHeldGameObject("Child");
    child->GetTransform().SetParent(&root->GetTransform(), false);
    AddRecorder(child, journal, "child");
    GameObject* grandchild = world->CreateHeldGameObject("Grandchild");
    grandchild->GetTransform().SetParent(&child->GetTransform(), false);
    AddRecorder(grandchild, journal, "grandchild");
    Ref<GameObject> childRef = child;
    // The pruner sits first, so it runs before anything below it is woken.
    auto pruner = std::make_unique<Pruner>();
    // The handle is captured by value and the action by reference. The action outlives the call,
    // because the release and the Step come inside the same loop turn.
    pruner->onAwake = [childRef, &act](Pruner&) { act(*childRef.Get()); };
    // Attaches a component that is already built, so its hook is set before Awake calls it.
    // Through AddComponent on an active object, Awake would run first and find the hook empty.
    root->AttachComponent(std::move(pruner), 0, 0);
    world->ReleaseHeld(*root, world->CreateScene("Level"));
    Step();
    EXPECT_EQ(journal.Count("child.Awake"), 0u);
    EXPECT_EQ(journal.Count("grandchild.Awake"), 0u);
    // Never enabled, so it must not be told it was disabled either; the calls have to come in
    // pairs.
    EXPECT_EQ(journal.Count("grandchild.OnDisable"), 0u);
    // After the second action the child and the grandchild are both destroyed, so the raw
    // grandchild pointer may be read only while the child's handle still holds.
    if (childRef) {
      EXPECT_FALSE(childRef->ActiveInHierarchy());
      EXPECT_FALSE(grandchild->ActiveInHierarchy());
    }
  }
}

// ---------------------------------------------------------------- phase lists

namespace {
struct Tagged : Component {
  Journal* journal = nullptr;
  std::string id;
  // An optional hook that runs after the id is logged, letting a test change the lists in the
  // middle of an Update pass.
  std::function<void(Tagged&)> onUpdate;
  void Update() override {
    journal->Add(id);
    if (onUpdate) onUpdate(*this);
  }
};
// Behaves like its base and differs only in type, which is enough to form a group of its own in
// the phase list.
struct OtherTagged : Tagged {
  void Update() override { Tagged::Update(); }
};
struct FirstTagged : Tagged {
  static constexpr int kExecutionOrder = -5;
  void Update() override { Tagged::Update(); }
};
}  // namespace

TEST_F(LifecycleTest, SameOrderRunsTypeByTypeEachInStartOrder) {
  auto add = [&](auto* component, const char* id) {
    component->journal = &journal;
    component->id = id;
  };
  // Started in this order; the types first joined as Tagged, OtherTagged, FirstTagged.
  add(Make("1")->AddComponent<Tagged>(), "t1");
  add(Make("2")->AddComponent<OtherTagged>(), "o1");
  add(Make("3")->AddComponent<Tagged>(), "t2");
  // Added fourth but expected first: its order of -5 comes before the default order, and grouping
  // by type applies only among components of equal order.
  add(Make("4")->AddComponent<FirstTagged>(), "f1");
  add(Make("5")->AddComponent<OtherTagged>(), "o2");
  add(Make("6")->AddComponent<Tagged>(), "t3");
  Step();
  // After f1 come all of Tagged and then all of OtherTagged, since Tagged joined first. Within a
  // type the start order holds, so t2 and t3 run before o1 although o1 was added earlier than
  // both.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"f1", "t1", "t2", "t3", "o1", "o2"}));
}

TEST_F(LifecycleTest, PhaseListsKeepOrderThroughChurnInsideAndBetweenPasses) {
  std::vector<Ref<Tagged>> all;
  for (int i = 0; i < 200; ++i) {
    // Alternating the types interleaves two groups in the order of creation, so removing entries
    // has to close gaps in both.
    auto* t = (i % 2 ? Make("odd")->AddComponent<OtherTagged>() : Make("even")->AddComponent<Tagged>());
    t->journal = &journal;
    t->id = std::to_string(i);
    all.push_back(t);
  }
  Step();
  // Between passes: most leave at once (the lists close their gaps as they go).
  for (int i = 0; i < 200; ++i) {
    // Keeps the multiples of 10, which leaves 20 of 200. All of them are even and so plain Tagged,
    // which is why the expected lists below are a single run.
    if (i % 10 != 0) DestroyImmediate(&all[static_cast<size_t>(i)]->GetGameObject());
  }
  // Inside a pass: "0" switches "20" off (not called again), adds a newcomer
  // (first called next pass) and brings a disabled one back (also next pass).
  Tagged* twenty = all[20].Get();
  Tagged* thirty = all[30].Get();
  thirty->SetEnabled(false);
  // The hook runs in each pass that updates "0", so also in the second. Switching 20 and 30
  // changes nothing then, but another "late" is made.
  all[0]->onUpdate = [&, twenty, thirty](Tagged&) {
    twenty->SetEnabled(false);
    thirty->SetEnabled(true);
    auto* late = Make("late")->AddComponent<Tagged>();
    late->journal = &journal;
    late->id = "late";
  };
  journal.lines.clear();
  Step();
  // Of the 20 survivors, 20 is switched off before its turn and 30 comes back too late for this
  // pass, which leaves 18 calls. The new object is not called either.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"0", "10", "40", "50", "60", "70", "80", "90", "100", "110", "120",
                                                     "130", "140", "150", "160", "170", "180", "190"}));
  journal.lines.clear();
  Step();
  // One that comes back joins behind the others of its kind, as a newcomer does.
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"0",   "10",  "40",  "50",  "60",  "70",  "80",  "90",  "100", "110",
                                      "120", "130", "140", "150", "160", "170", "180", "190", "30",  "late"}));
  // The 20 survivors less the disabled "20" make 19, and the first "late" adds 1. The second
  // "late", made during the last pass, has not started and is not in the list yet.
  EXPECT_EQ(world->PhaseListSize(Phase::Update), 19u + 1u);
}
