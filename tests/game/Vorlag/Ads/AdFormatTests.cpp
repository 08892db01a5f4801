// The format contract over network A (callbacks on the main thread): results
// of loads and shows, the retry back-off, blocks, and the rewarded callbacks.

#include "AdsFixture.h"

#include "engine/core/GameObject.h"
#include "engine/services/AdNetworkATypes.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using engine::AdFormat;
using game::AdResult;
using game::AdResultType;

// The failure injectors take the code as an integer, while the results are expected to carry it as
// text: an injected LoadFailed comes back as errorCode "LoadFailed".
constexpr int kLoadFailed = static_cast<int>(engine::NetworkAErrorCode::LoadFailed);
constexpr int kDisplayFailed = static_cast<int>(engine::NetworkAErrorCode::DisplayFailed);

// Adds two probes that read the network's own records rather than the adapter's fields. The
// parameterised suites below derive from it.
class AdFormatTest : public AdsFixture {
 protected:
  // Seconds from each failed load to the load that follows it.
  std::vector<double> DelaysAfterFailures(const std::string& format) const {
    // Each failure is paired with the first load strictly later than it, so the journal has to be
    // in time order. With a failure at 10 and loads at 9 and 12 the result is 2. A failure that no
    // load follows adds no entry, which makes the returned list shorter than the list of failures.
    const auto failures = JournalOf("A", "load_failed", format);
    const auto loads = JournalOf("A", "load", format);
    std::vector<double> delays;
    for (const auto& failure : failures) {
      for (const auto& load : loads) {
        if (load.time > failure.time) {
          delays.push_back(load.time - failure.time);
          break;
        }
      }
    }
    return delays;
  }
  bool BannerVisible() const { return services->adNetworkA.IsViewVisible(AdFormat::Banner, "a-banner-unit"); }
};

TEST_F(AdFormatTest, RetryDurationDoublesUpToSixtyFourSeconds) {
  auto* ad = AddFormat<TestInterA>("inter");
  // The wait is 2 to the power of the retry number, capped at 64: retry 5 gives 32, retry 6 gives
  // 64, and retry 7 stays at 64 instead of 128. Retry 1000 checks that the cap also holds where
  // the uncapped power would no longer fit in a float. Powers of two are exact in a float, so
  // plain equality is enough.
  const std::vector<std::pair<int, float>> table{{0, 1.0f},  {1, 2.0f},  {2, 4.0f},  {3, 8.0f},    {4, 16.0f},
                                                 {5, 32.0f}, {6, 64.0f}, {7, 64.0f}, {1000, 64.0f}};
  for (const auto& [retry, seconds] : table) {
    ad->_currentRetry = retry;
    EXPECT_EQ(ad->GetRetryDuration(), seconds) << "retry " << retry;
  }
}

TEST_F(AdFormatTest, ConsecutiveLoadFailuresBackOffAndASuccessResetsTheDelay) {
  NetworkA a = MakeNetworkA();
  services->adNetworkA.Behaviour(AdFormat::Interstitial)->InjectLoadFailures(4, kLoadFailed);
  MakeManager({a.advertiser}, SelectAll(a));
  // Five loads of kLoadLatency each, plus four waits that add up to 30 s. The first wait is 2 s
  // and not 1 s, so the retry counter has already gone from 0 to 1 when the duration is read.
  RunUntil(kStartedAt + 5 * kLoadLatency + 2 + 4 + 8 + 16);

  EXPECT_EQ(DelaysAfterFailures("inter"), (std::vector<double>{2, 4, 8, 16}));
  const auto loads = HeardOn("A.inter.load");
  ASSERT_EQ(loads.size(), 5u);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(loads[i].type, AdResultType::Failed);
    EXPECT_EQ(loads[i].errorCode, "LoadFailed");
    EXPECT_EQ(loads[i].errorMessage, "load failed");
    EXPECT_EQ(loads[i].adUnitId, "a-inter-unit");
    EXPECT_EQ(loads[i].adFormat, "inter");
    EXPECT_EQ(loads[i].advertiser, game::AdvertiserType::Applovin);
    EXPECT_TRUE(loads[i].placement.empty());
  }
  EXPECT_EQ(loads[4].type, AdResultType::Success);
  EXPECT_EQ(loads[4].networkName, "standin_a");
  EXPECT_EQ(a.inter->_currentRetry, 0);

  // After a success the next failure waits 2 s again. The show's close asks for the next load.
  services->adNetworkA.Behaviour(AdFormat::Interstitial)->InjectLoadFailures(1, kLoadFailed);
  a.inter->Show("interstitial", nullptr);
  // Show, display, the reload that fails, then its 2 s wait. Had the counter stayed at 4, this
  // failure would have raised it to 5 and the wait would be 32 s.
  RunFor(kShowLatency + kDisplaySeconds + kLoadLatency + 2);
  EXPECT_EQ(DelaysAfterFailures("inter"), (std::vector<double>{2, 4, 8, 16, 2}));
}

TEST_F(AdFormatTest, RetryWaitsInGameTimeAndStopsAtTimeScaleZero) {
  NetworkA a = MakeNetworkA();
  services->adNetworkA.Behaviour(AdFormat::AppOpen)->InjectLoadFailures(1, kLoadFailed);
  MakeManager({a.advertiser}, SelectAll(a));
  RunUntil(kLoadedAt);
  ASSERT_EQ(JournalOf("A", "load_failed", "app_open").size(), 1u);

  engine::Time::SetTimeScale(0.0f);
  RunFor(30.0);  // the service clock runs on; game time stands
  // Thirty seconds of service time would have covered the 2 s wait many times over, so a second
  // load here would mean the wait does not follow the time scale.
  EXPECT_EQ(JournalOf("A", "load", "app_open").size(), 1u);

  engine::Time::SetTimeScale(1.0f);
  RunFor(2.0);
  EXPECT_EQ(JournalOf("A", "load", "app_open").size(), 2u);
}

TEST_F(AdFormatTest, RetriesStopSilentlyOnceUsedUp) {
  NetworkA a = MakeNetworkA();
  // Set before the manager starts the first load. The first failure raises the counter to 1 and
  // waits 2 s, the second raises it to 2 and waits 4 s, and the third finds the limit reached and
  // asks for nothing more. The 200 s run is well past both waits.
  a.inter->_maxRetry = 2;
  services->adNetworkA.Behaviour(AdFormat::Interstitial)->InjectLoadFailures(10, kLoadFailed);
  MakeManager({a.advertiser}, SelectAll(a));
  RunFor(200.0);
  EXPECT_EQ(JournalOf("A", "load", "inter").size(), 3u);  // the first load and two retries
  EXPECT_EQ(HeardOn("A.inter.load").size(), 2u) << "the last failure reports nothing";
  EXPECT_EQ(a.inter->_currentRetry, 2);
}

TEST_F(AdFormatTest, InterstitialShowHidesBlocksAndReportsItsCloseOnce) {
  NetworkA a = StartWithNetworkA();
  a.banner->Show("banner_top_center");
  ASSERT_TRUE(BannerVisible());
  ASSERT_TRUE(a.inter->IsReady());
  ASSERT_TRUE(a.appOpen->IsReady());

  std::vector<AdResult> interResults;
  const double shownAt = Now();
  a.inter->Show("interstitial", [&](const AdResult& r) { interResults.push_back(r); });
  // The hiding and the block counts are checked before any time passes: they take effect inside
  // Show, not when the advert appears kShowLatency later.
  EXPECT_FALSE(BannerVisible());
  EXPECT_EQ(a.appOpen->_blockCount, 1);
  // The interstitial blocks itself as well, which spaces out its own shows.
  EXPECT_EQ(a.inter->_blockCount, 1);
  EXPECT_EQ(a.rewarded->_blockCount, 0) << "the rewarded format is never blocked";
  EXPECT_EQ(a.inter->_placement, "interstitial");
  const size_t hides = JournalOf("A", "hide_view", "banner").size();

  // The app-open format is blocked: refused at once, with the caller's placement.
  std::vector<AdResult> appOpenResults;
  a.appOpen->Show("game-loading", [&](const AdResult& r) { appOpenResults.push_back(r); });
  ASSERT_EQ(appOpenResults.size(), 1u) << "called back before Show returns";
  EXPECT_EQ(appOpenResults[0].type, AdResultType::Unavailable);
  EXPECT_EQ(appOpenResults[0].placement, "game-loading");
  EXPECT_EQ(appOpenResults[0].adUnitId, "a-app-open-unit");
  EXPECT_EQ(appOpenResults[0].adFormat, "app_open");
  EXPECT_EQ(HeardOn("A.app_open.show").size(), 1u);
  EXPECT_TRUE(a.appOpen->_placement.empty()) << "a refused show keeps the earlier placement";
  EXPECT_EQ(JournalOf("A", "hide_view", "banner").size(), hides) << "a refused show hides nothing";
  EXPECT_TRUE(JournalOf("A", "show", "app_open").empty());

  RunUntil(shownAt + kShowLatency + kDisplaySeconds);
  ASSERT_EQ(interResults.size(), 1u);
  EXPECT_EQ(interResults[0].type, AdResultType::Success);
  EXPECT_EQ(interResults[0].placement, "interstitial");
  EXPECT_EQ(interResults[0].networkName, "standin_a");
  EXPECT_EQ(interResults[0].adUnitId, "a-inter-unit");
  EXPECT_EQ(HeardOn("A.inter.show"), interResults);
  EXPECT_TRUE(BannerVisible()) << "shown again after the close";
  const auto loads = JournalOf("A", "load", "inter");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_DOUBLE_EQ(loads[1].time, shownAt + kShowLatency + kDisplaySeconds) << "next advert asked at once";

  // Each blocked format is ready again when its own block has run out.
  RunUntil(shownAt + kAppOpenBlock - kFrame);
  // Block times count from the call to Show, not from the close, and hold until the very frame in
  // which they end.
  EXPECT_FALSE(a.appOpen->IsReady());
  RunUntil(shownAt + kAppOpenBlock);
  EXPECT_TRUE(a.appOpen->IsReady());
  EXPECT_FALSE(a.inter->IsReady());
  RunUntil(shownAt + kInterBlock);
  EXPECT_TRUE(a.inter->IsReady());
  EXPECT_EQ(interResults.size(), 1u);
}

TEST_F(AdFormatTest, DisplayFailureReloadsAtOnceShowsOthersAgainAndReportsFailed) {
  NetworkA a = StartWithNetworkA();
  a.banner->Show("banner_top_center");
  services->adNetworkA.Behaviour(AdFormat::Interstitial)->InjectShowFailures(1, kDisplayFailed);
  std::vector<AdResult> results;
  const double shownAt = Now();
  a.inter->Show("interstitial", [&](const AdResult& r) { results.push_back(r); });
  EXPECT_FALSE(BannerVisible());

  // A failed display ends at kShowLatency; no display time follows, and the reload is asked at
  // that same moment without the back-off that a failed load gets.
  RunUntil(shownAt + kShowLatency);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Failed);
  EXPECT_EQ(results[0].placement, "interstitial");
  EXPECT_EQ(results[0].errorCode, "DisplayFailed");
  EXPECT_EQ(results[0].errorMessage, "display failed");
  EXPECT_TRUE(results[0].networkName.empty());
  EXPECT_TRUE(BannerVisible());
  const auto loads = JournalOf("A", "load", "inter");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_DOUBLE_EQ(loads[1].time, shownAt + kShowLatency);
}

TEST_F(AdFormatTest, RevenueCarriesTheUnsetTypeAndNoPlacement) {
  NetworkA a = StartWithNetworkA();
  a.inter->Show("interstitial", nullptr);
  RunFor(kShowLatency);
  const auto paid = HeardOn("A.inter.paid");
  ASSERT_EQ(paid.size(), 1u);
  // Unavailable is what the type holds when nothing sets it. A listener on the paid channel must
  // not read it as a refused show.
  EXPECT_EQ(paid[0].type, AdResultType::Unavailable);
  EXPECT_TRUE(paid[0].placement.empty());
  EXPECT_FLOAT_EQ(paid[0].revenue, 0.002f);
  EXPECT_EQ(paid[0].networkName, "standin_a");
  EXPECT_EQ(paid[0].adUnitId, "a-inter-unit");
  EXPECT_EQ(paid[0].adFormat, "inter");
  EXPECT_EQ(paid[0].advertiser, game::AdvertiserType::Applovin);
}

// Blocks started at `start` seconds after the first, lasting `duration`.
struct BlockCase {
  const char* name;
  // Pairs of start and duration in seconds, in ascending order of start, because the test moves
  // the clock forwards as it walks them. Equal starts put two blocks in the same frame.
  std::vector<std::pair<double, float>> blocks;
  // The largest start plus duration: for blocks of 5 s at 0 and 5 s at 3 the ends are 5 and 8, so
  // the format is ready at 8.
  double readyAt;
};

class AdBlockTest : public AdFormatTest, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(AdBlockTest, FormatIsReadyOnlyWhenEveryBlockHasEnded) {
  const BlockCase c = GetParam();
  NetworkA a = StartWithNetworkA();
  ASSERT_TRUE(a.appOpen->IsReady());
  const double t0 = Now();
  // Each block adds one to the count and takes one off when it ends, and the format is ready again
  // at zero. In TenThenFive the count is 2, falls to 1 after 5 s and to 0 after 10 s, so the
  // shorter block does not cut the longer one short.
  for (const auto& [start, duration] : c.blocks) {
    RunUntil(t0 + start);
    a.appOpen->BlockInDuration(duration);
    EXPECT_FALSE(a.appOpen->IsReady());
  }
  RunUntil(t0 + c.readyAt - kFrame);
  EXPECT_FALSE(a.appOpen->IsReady());
  RunUntil(t0 + c.readyAt);
  EXPECT_TRUE(a.appOpen->IsReady());
  EXPECT_EQ(a.appOpen->_blockCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, AdBlockTest,
                         ::testing::Values(BlockCase{"One", {{0.0, 5.0f}}, 5.0},
                                           BlockCase{"FiveThenTen", {{0.0, 5.0f}, {0.0, 10.0f}}, 10.0},
                                           BlockCase{"TenThenFive", {{0.0, 10.0f}, {0.0, 5.0f}}, 10.0},
                                           BlockCase{"LaterBlockOutlasts", {{0.0, 5.0f}, {3.0, 5.0f}}, 8.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdFormatTest, BlockByOtherReadsItsDurationWhenTheBlockStarts) {
  NetworkA a = StartWithNetworkA();
  const double t0 = Now();
  a.appOpen->BlockByOther();
  a.appOpen->refBlockDuration = game::FloatReference(1.0f);  // too late for the running block
  // The first duration is still in force one frame before its end, which shows that the new 1 s
  // value did not shorten the running block.
  RunUntil(t0 + kAppOpenBlock - kFrame);
  EXPECT_FALSE(a.appOpen->IsReady());
  RunUntil(t0 + kAppOpenBlock);
  EXPECT_TRUE(a.appOpen->IsReady());
}

TEST_F(AdFormatTest, BlocksStopWithTheirObjectAndTakeTheirCountWithThem) {
  NetworkA a = StartWithNetworkA();
  a.appOpen->BlockInDuration(100.0f);
  a.appOpen->BlockInDuration(100.0f);
  EXPECT_EQ(a.appOpen->_blockCount, 2);
  // Deactivating the object stops the waits that would have lowered the count. The count therefore
  // has to be cleared with them, or it would stay at 2 and the format would remain blocked for
  // good after reactivation.
  a.appOpen->GetGameObject().SetActive(false);
  EXPECT_EQ(a.appOpen->_blockCount, 0);
  a.appOpen->GetGameObject().SetActive(true);
  EXPECT_TRUE(a.appOpen->IsReady());
}

// When the network delivers the reward relative to the close.
struct RewardCase {
  const char* name;
  engine::RewardTiming timing;
  // The callbacks in the order they are due. Each list holds exactly one "showed" entry, which the
  // event count in the test relies on.
  std::vector<std::string> expected;
};

class RewardTimingTest : public AdFormatTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTimingTest, RewardAndCloseReachTheirOwnCallbacks) {
  const RewardCase c = GetParam();
  NetworkA a = StartWithNetworkA();
  services->adNetworkA.Behaviour(AdFormat::Rewarded)->Settings().rewardTiming = c.timing;
  std::vector<std::string> calls;
  a.rewarded->Show(
      "reward_popup_inter",
      [&](const AdResult& r) { calls.push_back(std::string("showed:") + AdResultTypeName(r.type)); },
      [&](const AdResult& r) {
        calls.push_back("reward");
        EXPECT_EQ(r.placement, "reward_popup_inter");
        EXPECT_EQ(r.type, AdResultType::Success);
        EXPECT_EQ(r.networkName, "standin_a");
        EXPECT_EQ(r.adFormat, "rewarded");
      });
  RunFor(kShowLatency + kDisplaySeconds + 1.0);
  EXPECT_EQ(calls, c.expected);
  // One entry of the expected list is the close, the rest are rewards: 2 - 1 = 1 for both timings
  // that pay out, 1 - 1 = 0 for Never.
  EXPECT_EQ(HeardOn("A.rewarded.reward").size(), c.expected.size() - 1);
  EXPECT_EQ(HeardOn("A.rewarded.show").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardTimingTest,
    ::testing::Values(RewardCase{"BeforeClose", engine::RewardTiming::BeforeClose, {"reward", "showed:Success"}},
                      RewardCase{"AfterClose", engine::RewardTiming::AfterClose, {"showed:Success", "reward"}},
                      RewardCase{"Never", engine::RewardTiming::Never, {"showed:Success"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdFormatTest, SecondRewardedShowWhileTheFirstIsOnScreenTakesOverTheRewardOnly) {
  NetworkA a = StartWithNetworkA();
  std::vector<std::string> calls;
  a.rewarded->Show(
      "reward_cosmetic_bought", [&](const AdResult&) { calls.push_back("first showed"); },
      [&](const AdResult&) { calls.push_back("first reward"); });
  RunFor(kShowLatency);  // on screen; the network has no advert ready now
  ASSERT_FALSE(a.rewarded->IsReady());

  // The refusal calls the second caller back at once. It has still replaced the stored reward
  // callback, while the first caller's showed callback is dropped, so the close that comes later
  // has nobody to tell.
  a.rewarded->Show(
      "reward_boat_bought",
      [&](const AdResult& r) {
        calls.push_back(std::string("second showed:") + AdResultTypeName(r.type) + ":" + r.placement);
      },
      [&](const AdResult& r) { calls.push_back("second reward:" + r.placement); });
  EXPECT_EQ(calls, (std::vector<std::string>{"second showed:Unavailable:reward_boat_bought"}));

  RunFor(kDisplaySeconds);
  // The first advert's close reaches no caller; its reward goes to the second caller.
  EXPECT_EQ(calls, (std::vector<std::string>{"second showed:Unavailable:reward_boat_bought",
                                             "second reward:reward_cosmetic_bought"}));
  const auto shows = HeardOn("A.rewarded.show");
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(shows[1].type, AdResultType::Success);
  EXPECT_EQ(shows[1].placement, "reward_cosmetic_bought");
}

TEST_F(AdFormatTest, WithAdsRemovedOnlyTheRewardedFormatServes) {
  adRemoved->Value(true);
  NetworkA a = StartWithNetworkA();
  EXPECT_TRUE(JournalOf("A", "load", "app_open").empty());
  EXPECT_TRUE(JournalOf("A", "load", "inter").empty());
  EXPECT_TRUE(JournalOf("A", "create_view", "banner").empty());

  std::vector<AdResult> results;
  auto record = [&](const AdResult& r) { results.push_back(r); };
  a.appOpen->Show("game-loading", record);
  a.inter->Show("interstitial", record);
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].type, AdResultType::Unavailable);
  EXPECT_EQ(results[1].type, AdResultType::Unavailable);

  ASSERT_TRUE(a.rewarded->IsReady());
  bool rewarded = false;
  a.rewarded->Show("reward_popup_inter", record, [&](const AdResult&) { rewarded = true; });
  RunFor(kShowLatency + kDisplaySeconds);
  EXPECT_TRUE(rewarded);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[2].type, AdResultType::Success);
}

TEST_F(AdFormatTest, WithAdsDisabledNothingIsEverAskedOfTheNetwork) {
  adDisabled->Value(true);
  NetworkA a = MakeNetworkA();
  MakeManager({a.advertiser}, SelectAll(a));
  RunFor(10.0);
  // Not even an initialize record: the start chain ends before the first network.
  EXPECT_TRUE(services->adJournal.Records().empty());
  std::vector<AdResult> results;
  a.rewarded->Show(
      "reward_popup_inter", [&](const AdResult& r) { results.push_back(r); }, nullptr);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Unavailable);
}

TEST_F(AdFormatTest, AnEmptyUnitIdLeavesTheFormatUnloadedForGood) {
  // Cleared before the start, since the manager hands out the unit ids once the networks are up.
  configA->interstitialId.clear();
  NetworkA a = StartWithNetworkA();
  // Longer than the largest retry wait of 64 s, so a pending retry would have shown up as a load.
  RunFor(100.0);
  EXPECT_TRUE(JournalOf("A", "load", "inter").empty());
  std::vector<AdResult> results;
  a.inter->Show("interstitial", [&](const AdResult& r) { results.push_back(r); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Unavailable);
  EXPECT_TRUE(results[0].adUnitId.empty());
}

}  // namespace
}  // namespace gametest
