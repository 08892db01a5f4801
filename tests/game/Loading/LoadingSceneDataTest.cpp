/*
 * Loads a "Loading" scene from JSON and drives it to the reveal, which proves that the field and
 * operation names in the scene data match what the code registers. The first test fills the shared
 * type registry, writes the scene into the fixture's folder, loads it, raises a data-loaded event
 * through calls wired by name and reads the fixture's journal. The second looks the operation
 * names up in a registry of its own, without running a scene.
 */
#include "LoadingTestSupport.h"

#include "Loading/LoadingTypes.h"
#include "Vorlag/Events/EventsTypes.h"
#include "Vorlag/UI/VorlagUITypes.h"
#include "engine/core/Event.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <string>
#include <vector>

using namespace loadingtest;

namespace {

// The "Loading" scene as the designers write it: fields and wiring by name,
// so a renamed field or operation breaks here.
const char* const kLoadingScene = R"({"objects": [
  {"name": "Gate", "components": [
    {"type": "GameLoader", "id": "gate", "fields": {
      "sceneLoading": {"ref": "preloader"},
      "ad_disabled": {"_useConstant": true, "_constantValue": true}}},
    {"type": "SceneLoadingAdditive", "id": "preloader", "fields": {
      "scenesToLoad": ["MainMap", "Second"],
      "progress": {"ref": "bar"},
      "onAllScenesReady": [{"target": {"ref": "gate"}, "operation": "OnSceneReady"}],
      "onAllScenesShowed": [{"target": {"ref": "gate"}, "operation": "OnSceneShowed"}]}}]},
  {"name": "Bar", "components": [{"type": "Progress", "id": "bar"}]},
  {"name": "AppOpen", "components": [
    {"type": "AppOpenLoading", "id": "appOpen", "fields": {
      "refAdDisabled": {"_useConstant": true, "_constantValue": true},
      "waitTotalDuration": 3,
      "eventDoneTry": [{"target": {"ref": "gate"}, "operation": "OnDoneTryAppOpen"}]}}]}
]})";

class LoadingSceneDataTest : public LoadingFixture {};

TEST_F(LoadingSceneDataTest, DataWiredLoadingSceneRevealsTheGame) {
  engine::TypeRegistry& registry = engine::TypeRegistry::Instance();
  // Registration has to come before LoadScene, because the JSON names its components by type; the
  // Progress bar comes from the UI types, the gate and its steps from the loading types.
  game::RegisterEventsTypes(registry);
  game::RegisterVorlagUITypes(registry);
  game::RegisterLoadingTypes(registry);
  // The fixture lists "Loading" in build.json but writes no file for it, so the test supplies one.
  Write("Loading.json", kLoadingScene);

  engine::LogCapture log;
  auto op = world->GetSceneManager().LoadScene("Loading");
  ASSERT_TRUE(op->IsDone());
  ASSERT_FALSE(op->Failed()) << op->Error();
  // Loading the scene under test is journaled too; clearing here leaves only what the reveal adds.
  journal.lines.clear();

  auto* gateLoader = engine::FindObjectOfType<game::GameLoader>();
  auto* step = engine::FindObjectOfType<game::AppOpenLoading>();
  ASSERT_NE(gateLoader, nullptr);
  ASSERT_NE(step, nullptr);
  EXPECT_EQ(step->placement, "game-loading");  // constructor default kept
  EXPECT_EQ(step->waitTotalDuration, 3.0f);
  EXPECT_EQ(gateLoader->sceneLoading->loading_scene_name, "Loading");

  // The save manager's data-loaded channel, wired by operation name.
  engine::Event<> dataLoaded;
  // The casts give both elements one type, which the braced list needs for its deduction.
  for (engine::Object* target : {static_cast<engine::Object*>(gateLoader), static_cast<engine::Object*>(step)}) {
    engine::PersistentCall call;
    call.target = target;
    call.operation = "OnLocalDataLoaded";
    dataLoaded.AddPersistentCall(call);
  }
  Step();
  dataLoaded.Invoke();
  ASSERT_TRUE(StepUntil([&] { return journal.Count("loaded Second") == 1; }));
  // The whole journal is compared, so a wrong order or an extra activation fails as well as a
  // missing one.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded MainMap", "unloaded Loading", "loaded Second"}));
  EXPECT_FALSE(log.Contains("unknown", engine::LogLevel::Warning));
}

TEST_F(LoadingSceneDataTest, OperationsTheSceneWiresAreRegistered) {
  // A local registry holds the loading types alone, so nothing registered by another test can hide
  // a missing name.
  engine::TypeRegistry registry;
  game::RegisterLoadingTypes(registry);
  const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
      {"GameLoader", {"OnSceneReady", "OnSceneShowed", "OnLocalDataLoaded", "OnDoneTryInitAd", "OnDoneTryAppOpen"}},
      {"AppOpenLoading", {"OnLocalDataLoaded", "OnAppOpenLoaded"}},
      {"SceneLoadingAdditive", {"ShowAllScenes"}},
      {"LoadingSplash", {"Show", "Hide"}},
      {"SceneLoading", {"ShowScene"}},
      {"AdInitLoading", {"DoneTry"}}};
  for (const auto& [type, operations] : expected) {
    const engine::TypeInfo* info = registry.Find(type);
    ASSERT_NE(info, nullptr) << type;
    for (const auto& name : operations) EXPECT_NE(info->FindOperation(name), nullptr) << type << "::" << name;
  }
  // The advert's load result is passed as the one argument.
  EXPECT_EQ(registry.Find("AppOpenLoading")->FindOperation("OnAppOpenLoaded")->arity, 1);
}

}  // namespace
