/*
 * Plays the startup through the gate and checks when the preloaded scenes are revealed. A typical
 * test sets the shared ad and session values, builds the gate and, where needed, an ad manager,
 * runs one frame, raises data-loaded and then drives time or advert answers by hand. The gate
 * opens once the scenes, the data, the app-open step and, with ads enabled, the ad networks have
 * reported. The parameterised test at the end replaces the components' reports with direct calls
 * to cover each order of them.
 */
#include "LoadingTestSupport.h"

#include <algorithm>
#include <array>
#include <vector>

using namespace loadingtest;
using game::AdResultType;

namespace {

class StartupGateTest : public LoadingFixture {};

TEST_F(StartupGateTest, AdsDisabledFreshInstallOpensOnScenesAndDataWithoutAnAdvert) {
  adDisabled.Value(true);
  BuildAdManager();  // present but never initialised: the gate must not wait for it
  BuildGate({"MainMap", "Second", "Third"});
  Step();
  RaiseDataLoaded();
  // The count starts at 0 and data-loaded raises it to 1, which marks this as the first launch.
  EXPECT_EQ(sessionCount.Value(), 1);
  EXPECT_FALSE(appOpen->GetGameObject().ActiveSelf());  // the app-open step ended at once

  ASSERT_TRUE(StepUntil([&] { return journal.Count("loaded Third") == 1; }));
  EXPECT_TRUE(appOpenFormat->shows.empty());
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"loaded MainMap", "unloaded Loading", "loaded Second", "loaded Third"}));
  EXPECT_FALSE(gate);  // the unload of "Loading" took the gate with it
  EXPECT_EQ(showedCount, 1);
}

TEST_F(StartupGateTest, AdsEnabledGateWaitsForTheAdNetworks) {
  BuildAdManager();
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();  // first launch: no app-open advert is tried
  ASSERT_TRUE(StepUntil([&] { return gate->isSceneReady; }));
  // With scenes and data already done, these extra frames show that the gate is held by the ad
  // networks and not merely slow.
  Steps(30);
  EXPECT_TRUE(adInit->waiting);
  EXPECT_FALSE(gate->isSceneShowed);
  EXPECT_FALSE(Revealed());

  ads->InitComplete();
  Step();  // the step polls once a frame
  EXPECT_FALSE(adInit->GetGameObject().ActiveSelf());
  EXPECT_TRUE(gate->doneTryInitAd);
  EXPECT_TRUE(gate->isSceneShowed);
  ASSERT_TRUE(StepUntil([&] { return Revealed(); }));
}

TEST_F(StartupGateTest, AdsAlreadyInitialisedEndTheAdStepOnItsFirstFrame) {
  BuildAdManager();
  ads->InitComplete();
  BuildGate({"MainMap"});
  Step();
  EXPECT_FALSE(adInit->waiting);
  EXPECT_FALSE(adInit->GetGameObject().ActiveSelf());
  EXPECT_TRUE(gate->doneTryInitAd);
}

TEST_F(StartupGateTest, SecondLaunchWithoutAdvertFillsTheWaitingBarOverFiveSeconds) {
  BuildAdManager();
  ads->InitComplete();
  // A stored count of 1 becomes 2 on data-loaded, so this is no longer a first launch and the step
  // waits for an advert.
  sessionCount.Value(1);
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  EXPECT_EQ(sessionCount.Value(), 2);
  EXPECT_TRUE(appOpen->waiting);

  // Half of the five seconds: 2.5 / 5 gives 0.5, with a tolerance of 0.02 for whole frames.
  Simulate(2.5f);
  EXPECT_NEAR(waitBar->Value(), 0.5f, 0.02f);
  EXPECT_FALSE(gate->isSceneShowed);
  appOpen->OnAppOpenLoaded(Result(AdResultType::Failed));  // a failed load does not stop the timer
  EXPECT_TRUE(appOpen->waiting);
  // Brings the wait to 4.8 seconds, just short of the end, so the step must still be open.
  Simulate(2.3f);
  EXPECT_FALSE(gate->doneTryAppOpen);
  EXPECT_LT(waitBar->Value(), 1.0f);

  // The remaining 0.2 seconds have to fit into 30 frames; the reveal follows because the scenes,
  // data and ad networks are already done.
  ASSERT_TRUE(StepUntil([&] { return showedCount == 1; }, 30));
  EXPECT_TRUE(gate->doneTryAppOpen);
  EXPECT_FLOAT_EQ(waitBar->Value(), 1.0f);
  EXPECT_TRUE(gate->isSceneShowed);
  EXPECT_TRUE(appOpenFormat->shows.empty());
}

TEST_F(StartupGateTest, AppOpenLoadedInTimeIsShownAndOnlyItsOwnPlacementEndsTheStep) {
  BuildAdManager();
  ads->InitComplete();
  sessionCount.Value(4);
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  Simulate(1.0f);
  // Kept to show later that the bar stands still while the advert is up.
  const float barAtLoad = waitBar->Value();

  appOpen->OnAppOpenLoaded(Result(AdResultType::Success));
  ASSERT_EQ(appOpenFormat->shows, std::vector<std::string>{"game-loading"});
  EXPECT_FALSE(appOpen->waiting);
  Simulate(10.0f);  // the timer stopped: the advert is up for as long as it takes
  EXPECT_FLOAT_EQ(waitBar->Value(), barAtLoad);
  EXPECT_FALSE(gate->doneTryAppOpen);

  appOpenFormat->Answer(AdResultType::Success, "game-pause");  // another placement's show
  EXPECT_FALSE(gate->doneTryAppOpen);
  EXPECT_TRUE(appOpen->GetGameObject().ActiveSelf());

  // The answer above used up the recorded callback, so the step's handler is called directly this
  // time, now with its own placement.
  appOpen->OnAppOpenAdShowed(Result(AdResultType::Success, "game-loading"));
  EXPECT_TRUE(gate->doneTryAppOpen);
  EXPECT_TRUE(gate->isSceneShowed);
  EXPECT_FALSE(appOpen->GetGameObject().ActiveSelf());
}

TEST_F(StartupGateTest, AnUnavailableShowStillEndsTheStep) {
  BuildAdManager();
  ads->InitComplete();
  sessionCount.Value(2);
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  appOpen->OnAppOpenLoaded(Result(AdResultType::Success));
  // The result type does not matter for ending the step, only that the placement is its own;
  // otherwise a show that never appeared would block the startup.
  appOpenFormat->Answer(AdResultType::Unavailable, "game-loading");
  EXPECT_TRUE(gate->doneTryAppOpen);
}

TEST_F(StartupGateTest, AppOpenLoadedOnAFirstLaunchIsNotShown) {
  BuildAdManager();
  ads->InitComplete();
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  // The count went from 0 to 1, so even a successful load must not lead to a show.
  appOpen->OnAppOpenLoaded(Result(AdResultType::Success));
  EXPECT_TRUE(appOpenFormat->shows.empty());
}

TEST_F(StartupGateTest, AppOpenLoadedAfterTheWaitIsNotShown) {
  BuildAdManager();  // never initialised, so the gate stays closed and the step can be watched
  sessionCount.Value(1);
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  ASSERT_TRUE(appOpen->waiting);
  // Slightly more than the five-second wait, so the step has timed out before the advert arrives.
  Simulate(5.2f);
  ASSERT_FALSE(appOpen->waiting);
  EXPECT_TRUE(gate->doneTryAppOpen);
  appOpen->OnAppOpenLoaded(Result(AdResultType::Success));
  EXPECT_TRUE(appOpenFormat->shows.empty());
}

TEST_F(StartupGateTest, AdsRemovedSkipsTheAdvertOnLaterLaunches) {
  adRemoved.Value(true);
  sessionCount.Value(7);
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  EXPECT_EQ(sessionCount.Value(), 8);
  EXPECT_FALSE(appOpen->waiting);
  EXPECT_TRUE(gate->doneTryAppOpen);
}

TEST_F(StartupGateTest, AppOpenFormatMissingEndsTheStepInsteadOfHanging) {
  BuildAdManager();
  // The manager itself is present and initialised; only its format is taken away, so the step gets
  // as far as trying to show.
  ads->appOpen = nullptr;
  ads->InitComplete();
  sessionCount.Value(3);
  BuildGate({"MainMap"});
  Step();
  RaiseDataLoaded();
  engine::LogCapture log;
  appOpen->OnAppOpenLoaded(Result(AdResultType::Success));
  EXPECT_TRUE(gate->doneTryAppOpen);
  EXPECT_TRUE(log.Contains("no app-open format"));
}

// Every order of the four gate calls, with ads enabled and disabled: the gate
// opens exactly at the last step it waits for, and once.
struct GateOrder {
  // A permutation of the step numbers used in the test's switch: 0 scenes ready, 1 data loaded, 2
  // ad networks tried, 3 app-open tried.
  std::array<int, 4> order;
  bool adsDisabled;
};

// Builds 48 cases: the 24 permutations of four steps, once with ads enabled and once disabled.
std::vector<GateOrder> AllOrders() {
  std::vector<GateOrder> out;
  for (bool disabled : {false, true}) {
    // next_permutation only visits all orders when it starts from the sorted one; it returns false
    // after 3, 2, 1, 0 and ends the loop.
    std::array<int, 4> order{0, 1, 2, 3};
    do {
      out.push_back({order, disabled});
    } while (std::next_permutation(order.begin(), order.end()));
  }
  return out;
}

class GateOrderTest : public LoadingFixture, public ::testing::WithParamInterface<GateOrder> {};

TEST_P(GateOrderTest, OpensAtTheLastAwaitedStepWhateverTheOrder) {
  const GateOrder& param = GetParam();
  adDisabled.Value(param.adsDisabled);
  BuildGate({"MainMap", "Second"});
  // The steps are called by hand here; the components' own calls are cut.
  loader->onAllScenesReady.RemoveAllListeners();
  // Both steps are switched off before the first frame, so they cannot report to the gate on their
  // own.
  adInit->GetGameObject().SetActive(false);
  appOpen->GetGameObject().SetActive(false);
  bool preloaded = false;
  loader->onAllScenesReady.AddListener([&] { preloaded = true; });
  ASSERT_TRUE(StepUntil([&] { return preloaded; }));
  EXPECT_EQ(journal.Count("loaded MainMap"), 0u);  // held until the reveal

  std::array<bool, 4> done{};
  // With ads disabled, step 2 is not needed. For the order 0, 1, 3, 2 the gate then opens after 3
  // and the late 2 changes nothing; with ads enabled it opens only after 2.
  auto awaited = [&] { return done[0] && done[1] && (param.adsDisabled || done[2]) && done[3]; };
  for (int step : param.order) {
    switch (step) {
      case 0:
        gate->OnSceneReady();
        break;
      case 1:
        gate->OnLocalDataLoaded();
        break;
      case 2:
        gate->OnDoneTryInitAd();
        break;
      case 3:
        gate->OnDoneTryAppOpen();
        break;
    }
    done[static_cast<size_t>(step)] = true;
    // Checked after each call, so opening too early fails just as opening too late does.
    EXPECT_EQ(gate->isSceneShowed, awaited()) << "after step " << step;
    EXPECT_EQ(showedCount, awaited() ? 1 : 0);
  }
  ASSERT_TRUE(gate->isSceneShowed);
  gate->MakeDecision();  // after the reveal has begun: nothing
  gate->OnDoneTryAppOpen();
  EXPECT_EQ(showedCount, 1);
  ASSERT_TRUE(StepUntil([&] { return journal.Count("loaded Second") == 1; }));
  // A few more frames give a second activation the chance to show up in the journal.
  Steps(5);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"loaded MainMap", "unloaded Loading", "loaded Second"}));
}

INSTANTIATE_TEST_SUITE_P(AllOrders, GateOrderTest, ::testing::ValuesIn(AllOrders()),
                         [](const ::testing::TestParamInfo<GateOrder>& p) {
                           // Gives names such as AdsEnabled_0123, so a failing case tells its
                           // order.
                           std::string name = p.param.adsDisabled ? "AdsDisabled_" : "AdsEnabled_";
                           for (int s : p.param.order) name += std::to_string(s);
                           return name;
                         });

}  // namespace
