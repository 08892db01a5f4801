/*
 * Sets up the world that the loading tests share and lets them drive it frame by frame. SetUp
 * writes a fresh scene folder, points the scene manager at it and starts the journal;
 * BuildAdManager and BuildGate then add components on request, and RaiseDataLoaded and StepUntil
 * move the startup along. The ad and session values live in the fixture and the components point
 * at them, so a test sets them there. Components are held by Ref, since unloading "Loading"
 * destroys the gate while a test still looks at it.
 */
#pragma once
// A "Loading" scene built in test code over a folder of small scene files, with
// the gate's components wired the way the designers wire them, an ad manager
// whose app-open format records its shows, and a journal of scene activations.

#include "support/WorldFixture.h"

#include "Loading/AdInitLoading.h"
#include "Loading/AppOpenLoading.h"
#include "Loading/GameLoader.h"
#include "Loading/SceneLoadingAdditive.h"
#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/VorlagAdManager.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "Vorlag/UI/Progress.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace loadingtest {

// App-open format whose shows are answered by the test.
class RecordingAppOpen final : public game::TAdAppOpen {
 public:
  std::vector<std::string> shows;
  // Callback of the latest unanswered show; empty before the first show and after each answer. A
  // second show before an answer replaces it.
  ShowCallback pending;

  game::AdvertiserType _advertiserType() const override { return game::AdvertiserType::None; }
  void Init(const std::string&) override {}
  void Load() override {}
  bool IsReady() const override { return true; }
  void OnAdRemoved() override {}
  void Show(const std::string& placement, ShowCallback onShowed) override {
    shows.push_back(placement);
    pending = std::move(onShowed);
  }
  void Answer(game::AdResultType type, const std::string& placement) {
    game::AdResult result;
    result.type = type;
    result.placement = placement;
    // The callback is moved out and the slot emptied before the call, so a show started from
    // inside the callback keeps its own pending entry. Answering with nothing pending does
    // nothing.
    ShowCallback callback = std::move(pending);
    pending = nullptr;
    if (callback) callback(result);
  }

 protected:
  void ShowOnNetwork() override {}
};

inline game::AdResult Result(game::AdResultType type, const std::string& placement = {}) {
  game::AdResult r;
  r.type = type;
  r.placement = placement;
  return r;
}

class LoadingFixture : public enginetest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string id = std::string(info->test_suite_name()) + "-" + info->name();
    // Parameterised tests have slashes in their suite and test names, which would otherwise become
    // nested folders.
    for (char& c : id) {
      if (c == '/') c = '_';
    }
    folder = std::filesystem::temp_directory_path() / ("loading-tests-" + id);
    // A run that ended before TearDown can leave files behind; removing them first gives each test
    // only the files written here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // "Missing" is listed but has no file; "Broken" is not JSON.
    Write("build.json", R"({"scenes": ["Loading", "MainMap", "Second", "Third", "Broken", "Missing"]})");
    for (const char* name : {"MainMap", "Second", "Third"}) {
      Write(std::string(name) + ".json", R"({"objects": [{"name": "Root"}]})");
    }
    Write("Broken.json", "{ this is not a scene");
    engine::SceneManager& scenes = world->GetSceneManager();
    scenes.SetScenesFolder(folder.string());
    // The journal lines have the form "loaded MainMap" and "unloaded Loading"; tests compare these
    // strings exactly, so a change of wording breaks them.
    scenes.sceneLoaded.AddListener(
        [this](engine::Scene& s, engine::LoadSceneMode) { journal.Add("loaded " + s.GetName()); });
    scenes.sceneUnloaded.AddListener([this](engine::Scene& s) { journal.Add("unloaded " + s.GetName()); });
    // This scene is created directly rather than loaded from a file, and made active before a test
    // builds its objects.
    loadingScene = &world->CreateScene("Loading");
    world->SetActiveScene(loadingScene);
  }
  void TearDown() override {
    // The world goes first, then the folder its scene manager was reading from.
    WorldFixture::TearDown();
    std::filesystem::remove_all(folder);
  }

  void Write(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

  // The gate and its steps, wired as in the designers' "Loading" scene.
  void BuildGate(std::vector<std::string> scenes) {
    // The gate and the preloader share one object, so they live and die together when their scene
    // is unloaded.
    engine::GameObject* gateObject = Make("Gate");
    gate = gateObject->AddComponent<game::GameLoader>();
    loader = gateObject->AddComponent<game::SceneLoadingAdditive>();
    loadBar = Make("LoadBar")->AddComponent<game::Progress>();
    loader->scenesToLoad = std::move(scenes);
    loader->progress = loadBar;
    gate->sceneLoading = loader;
    // The gate and the app-open step below read the same variable, so one assignment in a test
    // changes both.
    gate->ad_disabled._variable = &adDisabled;

    adInit = Make("AdInit")->AddComponent<game::AdInitLoading>();
    appOpen = Make("AppOpen")->AddComponent<game::AppOpenLoading>();
    waitBar = Make("WaitBar")->AddComponent<game::Progress>();
    appOpen->refAdDisabled._variable = &adDisabled;
    appOpen->refAdRemoved._variable = &adRemoved;
    appOpen->refSessionCount._variable = &sessionCount;
    appOpen->progress = waitBar;

    // The listeners hold a Ref instead of a raw pointer and test it before each call, so an event
    // that arrives after the gate is destroyed is ignored.
    engine::Ref<game::GameLoader> g = gate;
    loader->onAllScenesReady.AddListener([g] {
      if (g) g->OnSceneReady();
    });
    loader->onAllScenesShowed.AddListener([this, g] {
      // Counted before the gate is told, and even when the gate is gone, so the count reflects the
      // preloader's event alone.
      ++showedCount;
      if (g) g->OnSceneShowed();
    });
    loader->onLoadFailed.AddListener([this] { ++failedCount; });
    adInit->eventDoneTry.AddListener([g] {
      if (g) g->OnDoneTryInitAd();
    });
    appOpen->eventDoneTry.AddListener([g] {
      if (g) g->OnDoneTryAppOpen();
    });
  }

  // The save manager's data-loaded channel, heard by the gate and the app-open step.
  void RaiseDataLoaded() {
    // The gate hears the event before the app-open step, and either one is skipped once destroyed.
    if (gate) gate->OnLocalDataLoaded();
    if (appOpen) appOpen->OnLocalDataLoaded();
  }

  // The ad manager kept across scenes, with a recording app-open format.
  void BuildAdManager() {
    engine::GameObject* go = Make("Ads");
    ads = go->AddComponent<game::VorlagAdManager>();
    appOpenFormat = go->AddComponent<RecordingAppOpen>();
    ads->appOpen = appOpenFormat;
  }

  bool Revealed() const { return journal.Count("loaded MainMap") == 1; }

  // Steps until `done` holds or `maxFrames` passed; true when it held.
  template <class F>
  bool StepUntil(F done, int maxFrames = 600) {
    // The condition is tested before each step, so one that already holds costs no frame; with
    // maxFrames 30, at most 30 frames run, followed by a final test.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  std::filesystem::path folder;
  engine::Scene* loadingScene = nullptr;
  enginetest::Journal journal;
  game::BoolVariable adDisabled;
  game::BoolVariable adRemoved;
  game::IntVariable sessionCount;

  engine::Ref<game::GameLoader> gate;
  engine::Ref<game::SceneLoadingAdditive> loader;
  engine::Ref<game::AdInitLoading> adInit;
  engine::Ref<game::AppOpenLoading> appOpen;
  engine::Ref<game::Progress> loadBar;
  engine::Ref<game::Progress> waitBar;
  engine::Ref<game::VorlagAdManager> ads;
  engine::Ref<RecordingAppOpen> appOpenFormat;
  int showedCount = 0;
  int failedCount = 0;
};

}  // namespace loadingtest
