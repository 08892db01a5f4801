// Scene loading over frames: held activation at 0.9, activation strictly in
// request order, unload by name, single mode, failures that end the wait,
// and objects kept across scene changes.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/serialization/TestContent.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::Calls;

namespace {

// Gives each test a temporary content folder with three loadable scenes and one that fails, plus
// the scene manager of the fixture's world. Tests queue loads, advance frames with Step and
// compare the shared call log.
class SceneManagerTest : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the world it provides is used at the end of this
    // method.
    WorldFixture::SetUp();
    // The call log is reached through a global function and outlives a single test, so entries
    // left by an earlier one would upset the exact comparisons below.
    Calls().clear();
    enginetest::RegisterTestTypes(TypeRegistry::Instance());
    // The position in this list is the build index: Loading is 0, First 1, Second 2 and Broken 3.
    // Tests rely on these numbers.
    content.WriteBuildList({"Loading", "First", "Second", "Broken"});
    for (const char* name : {"Loading", "First", "Second"}) {
      // For "First" this writes a scene with one object, FirstRoot, carrying a Probe. Its
      // lifecycle calls show up in the log as "Awake FirstRoot" and so on.
      content.Write(std::string("scenes/") + name + ".json", std::string(R"({"objects": [{"name": ")") + name +
                                                                 R"(Root", "components": [{"type": "Probe"}]}]})");
    }
    // The component type "Missing" is not registered, so this scene is listed and its file exists,
    // yet loading it fails.
    content.Write("scenes/Broken.json", R"({"objects": [{"name": "X", "components": [{"type": "Missing"}]}]})");
    scenes = &world->GetSceneManager();
  }
  // Gives the position of the first matching call. A call that was never logged gives
  // Calls().size(), so comparing with the size tells whether it happened.
  size_t IndexOf(const std::string& call) const {
    auto it = std::find(Calls().begin(), Calls().end(), call);
    return static_cast<size_t>(it - Calls().begin());
  }

  enginetest::TempContent content;
  SceneManager* scenes = nullptr;
};

TEST_F(SceneManagerTest, HeldLoadStopsAtPointNineUntilAllowed) {
  auto op = scenes->LoadSceneAsync("First", LoadSceneMode::Additive);
  // The hold is set before the first Step, so the load has no frame in which it could activate.
  op->SetAllowSceneActivation(false);
  EXPECT_EQ(op->Progress(), 0.0f);
  Step();
  EXPECT_GT(op->Progress(), 0.0f);
  EXPECT_LT(op->Progress(), 0.9f);
  // Ten more frames are ample for the small file. Progress has to stay at 0.9 however long the
  // hold lasts.
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(scenes->GetSceneByName("First"), nullptr);
  EXPECT_EQ(GameObject::Find("FirstRoot"), nullptr) << "held objects are not found";
  EXPECT_TRUE(Calls().empty()) << "held objects get no lifecycle calls";

  int completed = 0;
  // Adds 1 when the operation already counts as done inside the callback and 100 when it does not.
  // A total of exactly 1 therefore proves both a single call and the right moment.
  op->completed.AddListener([&](AsyncOperation& done) { completed += done.IsDone() ? 1 : 100; });
  int loadedEvents = 0;
  scenes->sceneLoaded.AddListener([&](Scene& scene, LoadSceneMode) { loadedEvents += scene.GetName() == "First"; });
  op->SetAllowSceneActivation(true);
  // The content is already loaded, so one frame after the permission is enough to finish.
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(loadedEvents, 1);
  Scene* scene = scenes->GetSceneByName("First");
  ASSERT_NE(scene, nullptr);
  EXPECT_TRUE(scene->IsLoaded());
  EXPECT_EQ(scene->GetBuildIndex(), 1);
  // Awake and OnEnable belong to the activation itself. Start follows in the next frame, which is
  // why another Step comes before it is checked.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Awake FirstRoot", "OnEnable FirstRoot"}));
  Step();
  EXPECT_EQ(Calls().back(), "Start FirstRoot");
}

// Both loads reach 0.9, but the queue is released from the front: permission for Second has no
// effect while First is held. Allowing First then lets both through in one frame, and the scene
// list keeps the request order.
TEST_F(SceneManagerTest, ActivationFollowsRequestOrderEvenWhenTheLaterIsAllowedFirst) {
  auto first = scenes->LoadSceneAsync("First", LoadSceneMode::Additive);
  auto second = scenes->LoadSceneAsync("Second", LoadSceneMode::Additive);
  first->SetAllowSceneActivation(false);
  second->SetAllowSceneActivation(true);
  Steps(10);
  EXPECT_FLOAT_EQ(first->Progress(), 0.9f);
  EXPECT_FLOAT_EQ(second->Progress(), 0.9f);
  EXPECT_FALSE(second->IsDone()) << "the second waits behind the held first";
  EXPECT_EQ(scenes->GetSceneByName("Second"), nullptr);
  first->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(first->IsDone());
  EXPECT_TRUE(second->IsDone()) << "both go in the same step once the first may";
  EXPECT_LT(IndexOf("Awake FirstRoot"), IndexOf("Awake SecondRoot"));
  EXPECT_EQ(scenes->SceneCount(), 2);
  EXPECT_EQ(scenes->GetSceneAt(0)->GetName(), "First");
  EXPECT_EQ(scenes->GetSceneAt(1)->GetName(), "Second");
}

TEST_F(SceneManagerTest, StartUpGateSequenceRevealsScenesInOrder) {
  // Loading first, then two held preloads; reveal: first, unload Loading, the rest.
  ASSERT_FALSE(scenes->LoadScene("Loading")->Failed());
  // The waits here also end when the operation is done, so a failed load leads to failed checks
  // and not to an endless loop.
  auto a = scenes->LoadSceneAsync("First", LoadSceneMode::Additive);
  a->SetAllowSceneActivation(false);
  while (a->Progress() < 0.9f && !a->IsDone()) Step();
  auto b = scenes->LoadSceneAsync("Second", LoadSceneMode::Additive);
  b->SetAllowSceneActivation(false);
  while (b->Progress() < 0.9f && !b->IsDone()) Step();
  a->SetAllowSceneActivation(true);
  while (!a->IsDone()) Step();
  // The unload and the permission for Second are both given before the same Step, and that single
  // frame has to complete both.
  auto unload = scenes->UnloadSceneAsync("Loading");
  b->SetAllowSceneActivation(true);
  Step();
  EXPECT_TRUE(unload->IsDone());
  EXPECT_FALSE(unload->Failed());
  EXPECT_TRUE(b->IsDone());
  EXPECT_EQ(scenes->GetSceneByName("Loading"), nullptr);
  EXPECT_NE(scenes->GetSceneByName("Second"), nullptr);
  EXPECT_EQ(scenes->GetActiveScene()->GetName(), "First") << "the active scene passes on when Loading goes";
  // The list of activated scenes is a history: Loading stays in it although the scene has been
  // unloaded.
  EXPECT_EQ(scenes->ActivatedScenes(), (std::vector<std::string>{"Loading", "First", "Second"}));
}

TEST_F(SceneManagerTest, UnloadByNameDestroysItsObjects) {
  ASSERT_FALSE(scenes->LoadScene("First", LoadSceneMode::Additive)->Failed());
  ASSERT_FALSE(scenes->LoadScene("Second", LoadSceneMode::Additive)->Failed());
  std::string unloadedName;
  scenes->sceneUnloaded.AddListener([&](Scene& scene) { unloadedName = scene.GetName(); });
  auto op = scenes->UnloadSceneAsync("First");
  // Unloading a known scene waits for the next frame, so the operation is still open here. An
  // unknown name, tried further down, is done and failed at once without a Step.
  EXPECT_FALSE(op->IsDone());
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(unloadedName, "First");
  EXPECT_EQ(GameObject::Find("FirstRoot"), nullptr);
  EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);
  // An index different from the log's size means that OnDestroy was really called.
  EXPECT_NE(IndexOf("OnDestroy FirstRoot"), Calls().size());

  LogCapture capture;
  auto unknown = scenes->UnloadSceneAsync("Nowhere");
  EXPECT_TRUE(unknown->IsDone());
  EXPECT_TRUE(unknown->Failed());
  EXPECT_NE(unknown->Error().find("Nowhere"), std::string::npos);
}

TEST_F(SceneManagerTest, SingleModeReplacesScenesButKeepsDontDestroyOnLoad) {
  ASSERT_FALSE(scenes->LoadScene("Loading")->Failed());
  GameObject* keeper = GameObject::Find("LoadingRoot");
  // Takes LoadingRoot out of its scene, so the later removal of Loading does not reach it. The
  // last check finds it in the world's persistent scene.
  DontDestroyOnLoad(keeper);
  GameObject* gone = Make("Temporary");
  // A Ref turns false once its object is destroyed, whereas the plain pointer could no longer be
  // used to find that out.
  Ref<GameObject> goneRef(gone);
  ASSERT_FALSE(scenes->LoadScene("First", LoadSceneMode::Additive)->Failed());
  auto op = scenes->LoadSceneAsync("Second", LoadSceneMode::Single);
  Steps(3);
  ASSERT_TRUE(op->IsDone());
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(scenes->GetSceneByName("First"), nullptr);
  EXPECT_EQ(scenes->GetSceneByName("Loading"), nullptr);
  // The persistent scene that holds the kept object is not part of this count.
  EXPECT_EQ(scenes->SceneCount(), 1);
  EXPECT_EQ(scenes->GetActiveScene()->GetName(), "Second");
  EXPECT_EQ(GameObject::Find("LoadingRoot"), keeper) << "DontDestroyOnLoad objects survive";
  EXPECT_EQ(keeper->GetScene(), &world->GetDontDestroyOnLoadScene());
}

TEST_F(SceneManagerTest, MissingUnlistedOrBrokenScenesFailVisibly) {
  // Ghost is added to the list without a file. The list written in SetUp is replaced, so the
  // manager has to be told to read it again.
  content.Write("scenes/build.json", R"({"scenes": ["Loading", "First", "Second", "Broken", "Ghost"]})");
  scenes->ReloadBuildList();
  struct Case {
    const char* name;
    const char* fragment;
  };
  // Three different causes: a listed scene without a file, a name absent from the list, and a file
  // that names an unknown component type. Each message has to name the culprit.
  const Case cases[] = {
      {"Ghost", "scenes/Ghost.json: file not found"},
      {"Unlisted", "scene 'Unlisted' is not in the build list"},
      {"Broken", "scenes/Broken.json: object 'X', component 'Missing': unknown type 'Missing'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture capture;
    auto op = scenes->LoadSceneAsync(c.name, LoadSceneMode::Additive);
    // Activation stays forbidden on purpose. A failure has to end the operation all the same, or
    // code waiting for 0.9 or for completion would hang.
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 5 && !op->IsDone(); ++i) Step();
    EXPECT_TRUE(op->IsDone()) << "a failed load must never leave its caller waiting";
    EXPECT_TRUE(op->Failed());
    EXPECT_NE(op->Error().find(c.fragment), std::string::npos) << op->Error();
    // The reason must be available in two places, on the operation for the caller and in the log
    // as an error.
    EXPECT_TRUE(capture.Contains(c.fragment, LogLevel::Error));
  }
  // A failed op does not block the ones behind it.
  auto broken = scenes->LoadSceneAsync("Broken", LoadSceneMode::Additive);
  // Queued directly behind the broken load, with no frame between, so it has to get past the
  // failure at the front.
  auto fine = scenes->LoadSceneAsync("First", LoadSceneMode::Additive);
  Steps(5);
  EXPECT_TRUE(broken->Failed());
  EXPECT_TRUE(fine->IsDone());
  EXPECT_FALSE(fine->Failed());
}

TEST_F(SceneManagerTest, BuildListGivesIndicesAndLoadsByIndex) {
  EXPECT_EQ(scenes->SceneCountInBuildSettings(), 4);
  EXPECT_EQ(scenes->BuildIndexOf("Second"), 2);
  EXPECT_EQ(scenes->SceneNameAt(0), "Loading");
  // Index 2 is the third entry of the list, Second. Index 9, tried below, lies beyond the four
  // entries and fails without a Step.
  auto op = scenes->LoadSceneAsync(2, LoadSceneMode::Additive);
  Steps(3);
  ASSERT_TRUE(op->IsDone());
  EXPECT_EQ(scenes->GetSceneByBuildIndex(2)->GetName(), "Second");
  LogCapture capture;
  EXPECT_TRUE(scenes->LoadSceneAsync(9)->Failed());
}

// Asks for a scene change once, from inside its own Update. The flag is set before the request, so
// a repeated Update does not ask again.
class SceneSwitcher : public Component {
 public:
  void Update() override {
    if (!asked) {
      asked = true;
      World::Current().GetSceneManager().LoadScene("Second", LoadSceneMode::Single);
      // Logged after LoadScene has returned. The test expects "OnEnable SecondRoot" as the last
      // entry, so the switch happens later in the same frame, not inside the call.
      Calls().push_back("asked");
    }
  }
  bool asked = false;
};

TEST_F(SceneManagerTest, SynchronousLoadFromAComponentCompletesInTheSameFrame) {
  ASSERT_FALSE(scenes->LoadScene("First")->Failed());
  // The component is added once First is loaded, so the single Step that follows runs its Update
  // and must also complete the switch it asks for.
  GameObject::Find("FirstRoot")->AddComponent<SceneSwitcher>();
  Step();
  EXPECT_EQ(Calls()[Calls().size() - 1], "OnEnable SecondRoot");
  EXPECT_EQ(scenes->GetSceneByName("First"), nullptr);
  EXPECT_EQ(scenes->GetActiveScene()->GetName(), "Second");
}

}  // namespace

namespace {
// A start scene whose first object moves straight on to the next scene.
struct SceneChainer : Component {
  // Scene to load from Awake. When empty, Awake does nothing.
  std::string next;
  void Awake() override {
    if (!next.empty()) SceneManager::Current().LoadScene(next, LoadSceneMode::Single);
  }
};
}  // namespace

TEST_F(SceneManagerTest, AwakeLoadingTheNextSceneAtOnceDuringAnImmediateLoad) {
  // Scene files name components by text, so the type and its field must be registered before the
  // scene is loaded.
  TypeRegistry::Instance()
      .RegisterComponent<SceneChainer>("SceneChainer")
      .Base<Component>()
      .Field("next", &SceneChainer::next);
  // Replaces the Loading scene written in SetUp. Gate stands before LoadingRoot, so the request
  // for First is made while Loading is still being brought up.
  content.Write("scenes/Loading.json",
                R"({"objects": [{"name": "Gate", "components": [{"type": "SceneChainer", "fields": {"next": "First"}}]},
                                {"name": "LoadingRoot", "components": [{"type": "Probe"}]}]})");
  int loadedEvents = 0;
  // Each event adds 1 if its scene is loaded at that moment and 100 otherwise. The expected 2
  // stands for one event for Loading and one for First.
  scenes->sceneLoaded.AddListener([&](Scene& scene, LoadSceneMode) { loadedEvents += scene.IsLoaded() ? 1 : 100; });
  auto op = scenes->LoadScene("Loading");  // outside a frame: at once, like the app's start
  // The operation for Loading still counts as a success, although its scene has already been
  // replaced when the call returns.
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  Scene* first = scenes->GetSceneByName("First");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(scenes->GetActiveScene(), first);
  EXPECT_EQ(scenes->GetSceneByName("Loading"), nullptr) << "the single-mode load that came later wins";
  EXPECT_EQ(scenes->SceneCount(), 1);
  EXPECT_NE(GameObject::Find("FirstRoot"), nullptr);
  EXPECT_EQ(loadedEvents, 2);
  // One more frame shows that no leftover request changes the active scene afterwards.
  Step();
  EXPECT_EQ(scenes->GetActiveScene(), first);
}
