#include "LoadingTestSupport.h"

#include "engine/core/Log.h"

#include <array>
#include <utility>
#include <vector>

using namespace loadingtest;

namespace {

class SceneLoadingAdditiveTest : public LoadingFixture {
 protected:
  // The preloader alone, revealed by the test.
  void BuildLoader(std::vector<std::string> scenes) {
    BuildGate(std::move(scenes));
    adInit->GetGameObject().SetActive(false);
    appOpen->GetGameObject().SetActive(false);
    loader->onAllScenesReady.RemoveAllListeners();
    loader->onAllScenesReady.AddListener([this] { ++readyCount; });
  }
  int readyCount = 0;
};

TEST_F(SceneLoadingAdditiveTest, ThreeScenesFillTheBarInBandsAndActivateFirstThenTheRest) {
  BuildLoader({"MainMap", "Second", "Third"});
  // Each value the bar takes, with the index of the scene loading then.
  std::vector<std::pair<float, size_t>> values;
  loadBar->onValueChanged.AddListener([&](float v) {
    size_t loading = 0;
    for (size_t i = 0; i < loader->asyncOperations.size(); ++i) {
      if (loader->asyncOperations[i]) loading = i;
    }
    values.emplace_back(v, loading);
  });
  ASSERT_TRUE(StepUntil([&] { return readyCount == 1; }));
  EXPECT_EQ(world->GetSceneManager().ActivatedScenes().size(), 0u);  // all held

  ASSERT_FALSE(values.empty());
  float last = 0.0f;
  std::array<int, 3> seen{};
  for (const auto& [v, i] : values) {
    ASSERT_LT(i, 3u);
    ++seen[i];
    EXPECT_GE(v, static_cast<float>(i) / 3.0f - 1e-6f) << "scene " << i;
    EXPECT_LT(v, static_cast<float>(i + 1) / 3.0f) << "scene " << i;
    EXPECT_LE(v, (2.0f + 0.9f) / 3.0f + 1e-6f);
    EXPECT_GE(v, last - 1e-6f);
    last = v;
  }
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_NEAR(last, (2.0f + 0.9f) / 3.0f, 1e-5f);

  loader->ShowAllScenes();
  EXPECT_EQ(showedCount, 1);
  Step();
  // Only the first scene activates in the frame it is allowed; "Loading" is still there.
  EXPECT_EQ(journal.lines, std::vector<std::string>{"loaded MainMap"});
  Step();
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"loaded MainMap", "unloaded Loading", "loaded Second", "loaded Third"}));
  EXPECT_FALSE(loader);
}

TEST_F(SceneLoadingAdditiveTest, EmptyEntriesAfterTheFirstAreSkipped) {
  BuildLoader({"MainMap", "", "Third"});
  ASSERT_TRUE(StepUntil([&] { return readyCount == 1; }));
  ASSERT_EQ(loader->asyncOperations.size(), 3u);
  EXPECT_EQ(loader->asyncOperations[1], nullptr);
  loader->ShowAllScenes();
  Steps(3);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded MainMap", "unloaded Loading", "loaded Third"}));
}

// A scene that cannot be loaded must not leave the game on "Loading": the
// preload stops, names the scene in an error and reports the failure once.
struct FailingList {
  const char* label;
  std::vector<std::string> scenes;
  const char* named;  // text the error must contain
};

class SceneLoadFailureTest : public SceneLoadingAdditiveTest, public ::testing::WithParamInterface<FailingList> {};

TEST_P(SceneLoadFailureTest, StopsReportsAndNeverBecomesReady) {
  engine::LogCapture log(engine::LogLevel::Error);
  BuildLoader(GetParam().scenes);
  Steps(30);
  EXPECT_TRUE(loader->HasFailed());
  EXPECT_EQ(failedCount, 1);
  EXPECT_EQ(readyCount, 0);
  EXPECT_TRUE(log.Contains(GetParam().named, engine::LogLevel::Error));
  EXPECT_TRUE(log.Contains("SceneLoadingAdditive", engine::LogLevel::Error));
  EXPECT_EQ(world->GetSceneManager().ActivatedScenes().size(), 0u);
  EXPECT_EQ(journal.lines.size(), 0u);

  // The gate stays shut even with every other step done.
  gate->OnLocalDataLoaded();
  gate->OnDoneTryInitAd();
  gate->OnDoneTryAppOpen();
  EXPECT_FALSE(gate->isSceneShowed);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SceneLoadFailureTest,
    ::testing::Values(FailingList{"MissingFile", {"MainMap", "Missing"}, "'Missing'"},
                      FailingList{"BrokenFile", {"Broken", "MainMap"}, "'Broken'"},
                      FailingList{"NotInBuildList", {"MainMap", "Second", "Nowhere"}, "'Nowhere'"},
                      FailingList{"EmptyFirstEntry", {"", "MainMap"}, "first entry of scenesToLoad is empty"},
                      FailingList{"EmptyList", {}, "names no scene"}),
    [](const ::testing::TestParamInfo<FailingList>& p) { return std::string(p.param.label); });

TEST_F(SceneLoadingAdditiveTest, EmptyFirstEntryRequestsNoLoadAtAll) {
  BuildLoader({"", "MainMap"});
  Steps(5);
  EXPECT_TRUE(loader->HasFailed());
  EXPECT_EQ(world->GetSceneManager().PendingOperationCount(), 0u);
}

TEST_F(SceneLoadingAdditiveTest, RevealBeforeThePreloadFailsVisiblyInsteadOfCrashing) {
  BuildLoader({"MainMap"});
  engine::LogCapture log(engine::LogLevel::Error);
  loader->ShowAllScenes();  // in the frame it was made: nothing is preloaded yet
  EXPECT_TRUE(loader->HasFailed());
  EXPECT_EQ(failedCount, 1);
  EXPECT_TRUE(log.Contains("nothing to reveal", engine::LogLevel::Error));
}

}  // namespace
