/*
 * Drives StandInAdNetworkA through initialisation, loads, full-screen shows and banner views on a
 * hand-advanced ServiceClock, and checks which callbacks arrive, when and in what order. A test
 * adjusts settings, calls Make or Started to build the network, then steps the clock; listeners
 * turn each callback into a timestamped line in events, which the assertions read. A call's
 * returned status tells whether it was accepted, while failures such as no fill arrive later as
 * events. The clock and journal belong to the fixture and carry on when a test builds a second
 * network, so expected times are taken relative to clock.Now().
 */
#include "engine/core/Log.h"
#include "engine/services/SecretMask.h"
#include "engine/services/StandInAdNetworkA.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

const std::string kKey = "standin-sdk-key-a-5f0c2e9b7d41a3c8";
const std::string kInter = "unit-inter-000042";
const std::string kRewarded = "unit-rewarded-000043";
const std::string kBanner = "unit-banner-000044";

// Builds a network A from settings the test tweaks first, and records every
// callback of every format as "event format unit [detail]".
class AdNetworkATest : public ::testing::Test {
 protected:
  // Every configured format gets the same round timings, so the tests can reason in plain sums: a
  // load answers after 1 s, a show displays after 0.5 s and hides 4 s later, 4.5 s after the call.
  AdNetworkATest() : journal(clock), settings(DefaultAdNetworkASettings()) {
    for (auto& [format, s] : settings.formats) {
      s.loadLatencySeconds = 1.0;
      s.showLatencySeconds = 0.5;
      s.displaySeconds = 4.0;
      s.refreshSeconds = 10.0;
    }
  }

  // Replaces any earlier network, so references returned by a previous call dangle. Events are
  // left alone, and a test that builds several networks has to clear them itself before comparing
  // the list.
  StandInAdNetworkA& Make() {
    network = std::make_unique<StandInAdNetworkA>(clock, journal, settings);
    for (AdFormat format :
         {AdFormat::AppOpen, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::Banner, AdFormat::MediumRectangle}) {
      NetworkAListener l;
      const std::string f = AdFormatKey(format);
      // Two nested lambdas: the outer one fixes the event word, the inner one is the listener.
      // Both copy f because the loop's string is gone by the time a callback runs; what may stay a
      // bare pointer since the callers pass string literals.
      auto note = [this, f](const char* what) {
        return [this, f, what](const std::string& unit, const NetworkAAdInfo&) {
          Note(std::string(what) + " " + f + " " + unit);
        };
      };
      l.onLoaded = note("loaded");
      l.onDisplayed = note("displayed");
      l.onClicked = note("clicked");
      l.onHidden = note("hidden");
      l.onExpanded = note("expanded");
      l.onCollapsed = note("collapsed");
      l.onLoadFailed = [this, f](const std::string& unit, const NetworkAErrorInfo& e) {
        Note("load_failed " + f + " " + unit + " " + NetworkAErrorCodeName(e.code));
      };
      l.onDisplayFailed = [this, f](const std::string& unit, const NetworkAErrorInfo& e, const NetworkAAdInfo&) {
        Note("display_failed " + f + " " + unit + " " + NetworkAErrorCodeName(e.code));
      };
      l.onRevenuePaid = [this, f](const std::string& unit, const NetworkAAdInfo& info) {
        Note(fmt::format("revenue {} {} {} {} {}", f, unit, info.revenue, info.currency, info.revenuePrecision));
      };
      l.onRewardReceived = [this, f](const std::string& unit, const NetworkAReward& r, const NetworkAAdInfo&) {
        Note(fmt::format("reward {} {} {} {}", f, unit, r.label, r.amount));
      };
      network->AddListener(format, l);
    }
    return *network;
  }

  // The time goes in front, up to the first space, which lets tests compare exact moments or cut
  // the stamp off. A rewarded impression reads like "1.5 revenue rewarded unit-rewarded-000043
  // 0.25 USD estimated".
  void Note(const std::string& text) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread) << "network A calls back on the main thread";
    events.push_back(fmt::format("{} {}", clock.Now(), text));
  }

  // Initialises with no result callback and steps the clock by exactly the configured latency, so
  // it suits settings whose initialisation succeeds.
  StandInAdNetworkA& Started() {
    Make();
    network->Initialize(kKey, nullptr);
    clock.Advance(settings.initialize.latencySeconds);
    EXPECT_TRUE(network->IsInitialized());
    return *network;
  }

  ServiceClock clock;
  AdRequestJournal journal;
  AdNetworkSettings settings;
  std::unique_ptr<StandInAdNetworkA> network;
  std::vector<std::string> events;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdNetworkATest, InitializeOutcomesArriveAfterTheirLatencyOrNever) {
  struct Case {
    ServiceOutcome outcome;
    std::optional<bool> expected;  // nullopt: never answers
  };
  for (const Case& c : {Case{ServiceOutcome::Success, true}, Case{ServiceOutcome::Failure, false},
                        Case{ServiceOutcome::Never, std::nullopt}}) {
    SCOPED_TRACE(ServiceOutcomeKey(c.outcome));
    // The latency of 0.75 s is what the 0.74 and 0.01 steps below straddle, and 17 is the code
    // that comes back as errorCode in the failure case.
    settings.initialize = {c.outcome, 0.75, 17, ""};
    StandInAdNetworkA& a = Make();
    std::optional<AdInitResult> result;
    EXPECT_TRUE(a.Initialize(kKey, [&](const AdInitResult& r) { result = r; }).Ok());
    clock.Advance(0.74);
    EXPECT_FALSE(result.has_value());
    clock.Advance(0.01);
    if (!c.expected) {
      clock.Advance(10000.0);
      EXPECT_FALSE(result.has_value());
      EXPECT_FALSE(a.IsInitialized());
      continue;
    }
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->success, *c.expected);
    EXPECT_EQ(a.IsInitialized(), *c.expected);
    if (!*c.expected) {
      EXPECT_EQ(result->errorCode, 17);
    }
  }
}

TEST_F(AdNetworkATest, TheSdkKeyIsNeverLoggedInFullAndAnEmptyKeyIsRefused) {
  StandInAdNetworkA& a = Make();
  LogCapture capture(LogLevel::Debug);
  EXPECT_EQ(a.Initialize("", nullptr).status, AdCallStatus::InvalidArgument);
  EXPECT_TRUE(a.Initialize(kKey, nullptr).Ok());
  EXPECT_EQ(a.Initialize(kKey, nullptr).status, AdCallStatus::AlreadyInProgress);
  EXPECT_TRUE(capture.Contains(MaskSecret(kKey), LogLevel::Info));
  for (const auto& record : capture.Records()) EXPECT_EQ(record.text.find(kKey), std::string::npos);
  // The mask keeps the first four and last four characters around an ellipsis.
  EXPECT_EQ(MaskSecret(kKey), "stan\u2026a3c8");
}

TEST_F(AdNetworkATest, LoadAnswersExactlyAtItsLatencyWithFillOrNoFill) {
  settings.formats[AdFormat::Interstitial].fillRate = 1.0;
  settings.formats[AdFormat::Rewarded].fillRate = 0.0;
  StandInAdNetworkA& a = Started();
  const double t0 = clock.Now();
  ASSERT_TRUE(a.Load(AdFormat::Interstitial, kInter).Ok());
  ASSERT_TRUE(a.Load(AdFormat::Rewarded, kRewarded).Ok());
  // Repeating a pending load for the same unit is refused, and the two-event list below shows that
  // the refusal adds no callback of its own.
  EXPECT_EQ(a.Load(AdFormat::Interstitial, kInter).status, AdCallStatus::AlreadyInProgress);
  clock.Advance(0.999);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(a.IsReady(AdFormat::Interstitial, kInter));
  clock.Advance(0.001);
  // The stamps are compared as text, so the clock must read exactly t0 + 1.0 while the callbacks
  // run. Both loads fall due together and answer in the order they were requested.
  EXPECT_EQ(events, (std::vector<std::string>{fmt::format("{} loaded inter {}", t0 + 1.0, kInter),
                                              fmt::format("{} load_failed rewarded {} NoFill", t0 + 1.0, kRewarded)}));
  EXPECT_TRUE(a.IsReady(AdFormat::Interstitial, kInter));
  EXPECT_FALSE(a.IsReady(AdFormat::Rewarded, kRewarded));
}

TEST_F(AdNetworkATest, LoadsBeforeInitialisationFailWithNotInitialized) {
  StandInAdNetworkA& a = Make();
  // The call itself is accepted; the lack of initialisation shows up as a load failure once the
  // usual 1 s latency has passed.
  ASSERT_TRUE(a.Load(AdFormat::Interstitial, kInter).Ok());
  clock.Advance(1.0);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("load_failed inter " + kInter + " NotInitialized"), std::string::npos);
}

TEST_F(AdNetworkATest, PartialFillIsReproducibleForASeedAndDiffersAcrossSeeds) {
  // Each run builds a new network with the seed and records 200 loads as a string of 1s and 0s,
  // one per load. No times enter the string, so the clock running on between runs does not affect
  // the comparison.
  auto run = [&](uint64_t seed) {
    settings.seed = seed;
    settings.formats[AdFormat::Interstitial].fillRate = 0.5;
    events.clear();
    StandInAdNetworkA& a = Started();
    std::string pattern;
    for (int i = 0; i < 200; ++i) {
      a.Load(AdFormat::Interstitial, kInter);
      clock.Advance(1.0);
      pattern += a.IsReady(AdFormat::Interstitial, kInter) ? '1' : '0';
    }
    return pattern;
  };
  const std::string first = run(7);
  EXPECT_EQ(run(7), first);
  EXPECT_NE(run(8), first);
  // With a rate of 0.5 about 100 of 200 loads should fill, and 71 to 129 pass. The upper bound
  // also shows that a load without fill leaves the unit not ready: if an earlier advert stayed
  // ready, nearly every mark after the first fill would be 1.
  const auto filled = std::count(first.begin(), first.end(), '1');
  EXPECT_GT(filled, 70);
  EXPECT_LT(filled, 130);
}

TEST_F(AdNetworkATest, InjectedLoadFailuresComeFirstThenFillResumes) {
  settings.formats[AdFormat::Interstitial].failNextLoads = 2;
  settings.formats[AdFormat::Interstitial].loadFailureCode = -1000;
  StandInAdNetworkA& a = Started();
  for (int i = 0; i < 3; ++i) {
    a.Load(AdFormat::Interstitial, kInter);
    clock.Advance(1.0);
  }
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NE(events[0].find("load_failed inter " + kInter + " NetworkError"), std::string::npos);
  EXPECT_NE(events[1].find("NetworkError"), std::string::npos);
  EXPECT_NE(events[2].find("loaded inter"), std::string::npos);
  a.Behaviour(AdFormat::Interstitial)->InjectLoadFailures(1, 12345);
  a.Load(AdFormat::Interstitial, kInter);
  clock.Advance(1.0);
  EXPECT_NE(events.back().find("load_failed inter " + kInter + " 12345"), std::string::npos)
      << "a code without a name is sent as its digits";
}

TEST_F(AdNetworkATest, NeverAnsweringFormatSwallowsLoadsButRecoversWhenTurnedOff) {
  settings.formats[AdFormat::Interstitial].neverAnswers = true;
  StandInAdNetworkA& a = Started();
  EXPECT_TRUE(a.Load(AdFormat::Interstitial, kInter).Ok());
  clock.Advance(10000.0);
  EXPECT_TRUE(events.empty());
  a.Behaviour(AdFormat::Interstitial)->Settings().neverAnswers = false;
  EXPECT_TRUE(a.Load(AdFormat::Interstitial, kInter).Ok()) << "the swallowed load is not in flight";
  clock.Advance(1.0);
  EXPECT_TRUE(a.IsReady(AdFormat::Interstitial, kInter));
}

TEST_F(AdNetworkATest, RewardedShowRunsDisplayRevenueRewardAndHideOnTime) {
  struct Case {
    RewardTiming timing;
    std::vector<std::string> tail;  // events after displayed and revenue
  };
  const std::string u = kRewarded;
  // Each tail lists what follows display and revenue. Reward and hide both fall in the last step,
  // when the 4 s display ends, so their order is what tells the timings apart.
  const std::vector<Case> cases = {
      {RewardTiming::BeforeClose, {"reward rewarded " + u + " coins 3", "hidden rewarded " + u}},
      {RewardTiming::AfterClose, {"hidden rewarded " + u, "reward rewarded " + u + " coins 3"}},
      {RewardTiming::Never, {"hidden rewarded " + u}},
  };
  for (const Case& c : cases) {
    auto& s = settings.formats[AdFormat::Rewarded];
    s.rewardTiming = c.timing;
    s.rewardLabel = "coins";
    s.rewardAmount = 3;
    s.revenuePerImpression = 0.25;
    events.clear();
    StandInAdNetworkA& a = Started();
    a.Load(AdFormat::Rewarded, u);
    clock.Advance(1.0);
    events.clear();
    const double t0 = clock.Now();
    ASSERT_TRUE(a.Show(AdFormat::Rewarded, u, "reward_place").Ok());
    EXPECT_FALSE(a.IsReady(AdFormat::Rewarded, u)) << "an advert serves one show";
    clock.Advance(0.5);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], fmt::format("{} displayed rewarded {}", t0 + 0.5, u));
    EXPECT_EQ(events[1], fmt::format("{} revenue rewarded {} 0.25 USD estimated", t0 + 0.5, u));
    // Display began at t0 + 0.5 and lasts 4 s, so nothing more may happen until t0 + 4.5; this
    // stops one millisecond short.
    clock.Advance(3.999);
    EXPECT_EQ(events.size(), 2u);
    clock.Advance(0.001);
    std::vector<std::string> tail(events.begin() + 2, events.end());
    for (auto& line : tail) line = line.substr(line.find(' ') + 1);
    EXPECT_EQ(tail, c.tail);
    EXPECT_FALSE(a.IsFullScreenShowing());
  }
}

TEST_F(AdNetworkATest, ShowsThatCannotDisplayReportDisplayFailed) {
  StandInAdNetworkA& a = Started();
  a.Show(AdFormat::Interstitial, kInter, "p");  // never loaded
  clock.Advance(0.5);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find("display_failed inter " + kInter + " AdNotReady"), std::string::npos);

  a.Load(AdFormat::Interstitial, kInter);
  clock.Advance(1.0);
  a.Behaviour(AdFormat::Interstitial)->InjectShowFailures(1, -2005);
  a.Show(AdFormat::Interstitial, kInter, "p");
  clock.Advance(0.5);
  EXPECT_NE(events.back().find("display_failed inter " + kInter + " DisplayFailed"), std::string::npos);
  EXPECT_FALSE(a.IsReady(AdFormat::Interstitial, kInter)) << "a failed display uses the advert up";

  // Two loaded adverts compete for the screen: the interstitial is shown first and takes it, so
  // the rewarded show fails at the same 0.5 s mark. Its failure is the last event because its show
  // was requested second.
  a.Load(AdFormat::Interstitial, kInter);
  a.Load(AdFormat::Rewarded, kRewarded);
  clock.Advance(1.0);
  a.Show(AdFormat::Interstitial, kInter, "p");
  a.Show(AdFormat::Rewarded, kRewarded, "p");
  clock.Advance(0.5);
  EXPECT_NE(events.back().find("display_failed rewarded " + kRewarded + " FullScreenAlreadyShowing"),
            std::string::npos);
}

TEST_F(AdNetworkATest, CallsWithArgumentsTheNetworkCannotTakeAreRefusedWithoutCallbacks) {
  StandInAdNetworkA& a = Started();
  LogCapture capture;
  EXPECT_EQ(a.CreateView(AdFormat::Banner, kBanner, static_cast<NetworkAViewPosition>(9)).status,
            AdCallStatus::InvalidArgument);
  EXPECT_EQ(a.CreateView(AdFormat::Banner, kBanner, static_cast<NetworkAViewPosition>(-1)).status,
            AdCallStatus::InvalidArgument);
  EXPECT_EQ(a.CreateView(AdFormat::CollapsibleBanner, kBanner, NetworkAViewPosition::TopCenter).status,
            AdCallStatus::UnsupportedFormat);
  EXPECT_EQ(a.Load(AdFormat::Banner, kBanner).status, AdCallStatus::UnsupportedFormat);
  EXPECT_EQ(a.Load(AdFormat::Interstitial, "").status, AdCallStatus::InvalidArgument);
  EXPECT_EQ(a.ShowView(AdFormat::Banner, kBanner).status, AdCallStatus::NotFound);
  EXPECT_TRUE(capture.Contains("position 9"));
  clock.Advance(100.0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(a.HasView(AdFormat::Banner, kBanner));
}

TEST_F(AdNetworkATest, ViewLoadsAtCreationPaysOnFirstSightAndRefreshesWhileAutoRefreshIsOn) {
  settings.formats[AdFormat::Banner].revenuePerImpression = 0.5;
  StandInAdNetworkA& a = Started();
  const double t0 = clock.Now();
  ASSERT_TRUE(a.CreateView(AdFormat::Banner, kBanner, NetworkAViewPosition::BottomCenter).Ok());
  EXPECT_EQ(a.CreateView(AdFormat::Banner, kBanner, NetworkAViewPosition::TopCenter).status,
            AdCallStatus::AlreadyExists);
  a.SetViewBackgroundColor(AdFormat::Banner, kBanner, {0, 0, 0, 1});
  clock.Advance(1.0);
  EXPECT_EQ(events, (std::vector<std::string>{fmt::format("{} loaded banner {}", t0 + 1.0, kBanner)}));
  clock.Advance(5.0);
  EXPECT_EQ(events.size(), 1u) << "hidden: no impression";
  a.ShowView(AdFormat::Banner, kBanner);
  EXPECT_TRUE(a.IsViewVisible(AdFormat::Banner, kBanner));
  clock.Advance(0.5);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NE(events[1].find("revenue banner " + kBanner + " 0.5"), std::string::npos);
  a.HideView(AdFormat::Banner, kBanner);
  a.ShowView(AdFormat::Banner, kBanner);
  clock.Advance(1.0);
  EXPECT_EQ(events.size(), 2u) << "one impression per creative";

  // The refresh delay counts from this call, 7.5 s after the view was made. It ends 10 s later and
  // the new creative loads 1 s after that, so exactly three events exist then; a delay counted
  // from the first load would already have brought the second payment as well.
  a.StartViewAutoRefresh(AdFormat::Banner, kBanner);
  clock.Advance(10.0 + 1.0);  // refresh delay, then load latency
  ASSERT_EQ(events.size(), 3u);
  EXPECT_NE(events[2].find("loaded banner"), std::string::npos);
  clock.Advance(0.5);
  EXPECT_NE(events.back().find("revenue banner"), std::string::npos) << "a fresh creative is paid";

  a.DestroyView(AdFormat::Banner, kBanner);
  const size_t before = events.size();
  clock.Advance(100.0);
  EXPECT_EQ(events.size(), before) << "a destroyed view stops refreshing";
  EXPECT_FALSE(a.HasView(AdFormat::Banner, kBanner));
}

TEST_F(AdNetworkATest, ClickThroughViewsExpandAndCollapse) {
  settings.formats[AdFormat::MediumRectangle].clickThrough = true;
  StandInAdNetworkA& a = Started();
  a.CreateView(AdFormat::MediumRectangle, "mrec-unit-1", NetworkAViewPosition::Centered);
  // ShowView comes before the load has answered; the impression still follows the load, since
  // there is no creative to pay for earlier.
  a.ShowView(AdFormat::MediumRectangle, "mrec-unit-1");
  clock.Advance(1.0 + 0.5);
  clock.Advance(4.0);
  std::vector<std::string> kinds;
  // Cuts out the word between the stamp and the format key. For "1.5 loaded mrec mrec-unit-1" the
  // first space is at 3 and " mrec" at 10, so 10 - 3 - 1 = 6 characters from position 4 give
  // "loaded".
  for (const auto& e : events) kinds.push_back(e.substr(e.find(' ') + 1, e.find(" mrec") - e.find(' ') - 1));
  EXPECT_EQ(kinds, (std::vector<std::string>{"loaded", "revenue", "clicked", "expanded", "collapsed"}));
}

TEST_F(AdNetworkATest, JournalRecordsCallsAndCallbacksInOrder) {
  StandInAdNetworkA& a = Started();
  a.Load(AdFormat::Interstitial, kInter);
  clock.Advance(1.0);
  a.Show(AdFormat::Interstitial, kInter, "interstitial");
  // 5 s covers the 0.5 s show latency plus the 4 s display, so the hide is in the journal too.
  clock.Advance(5.0);
  std::vector<std::string> actions;
  for (const auto& r : journal.Records()) {
    if (r.format == "inter") actions.push_back(r.action);
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"load", "loaded", "show", "displayed", "revenue_paid", "hidden"}));
  // The placement name given to Show is kept as the detail of its journal entry.
  EXPECT_EQ(journal.Find("A", "show").at(0).detail, "interstitial");
}

}  // namespace
}  // namespace engine
