/*
 * Checks StandInAdNetworkB, whose callbacks arrive on its own worker thread instead of the
 * caller's. Handlers built with Repost note the thread id on the worker and post a name to the
 * dispatcher; Drain on the main thread then appends that name to frame, which the tests compare.
 * The usual order is therefore a network call, clock.Advance, dispatcher.Drain, then the
 * assertions. Some callbacks write test locals directly, and these are read right after Advance
 * without a lock, so the tests rely on Advance returning after the due callbacks have finished.
 */
#include "engine/core/Log.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/StandInAdNetworkB.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

const std::string kInter = "b-unit-inter-0007";
const std::string kRewarded = "b-unit-rewarded-0008";
const std::string kBanner = "b-unit-banner-0009";

// Plays the game's side: every network callback checks that it runs off the
// main thread, then posts its work to the dispatcher, which the test drains as
// the next frame would.
class AdNetworkBTest : public ::testing::Test {
 protected:
  AdNetworkBTest() : journal(clock), settings(DefaultAdNetworkBSettings()) {
    for (auto& [format, s] : settings.formats) {
      s.loadLatencySeconds = 1.0;
      s.showLatencySeconds = 0.5;
      s.displaySeconds = 4.0;
    }
  }

  StandInAdNetworkB& Make() {
    network = std::make_unique<StandInAdNetworkB>(clock, screen, journal, settings);
    return *network;
  }

  StandInAdNetworkB& Started() {
    Make();
    network->Initialize(Repost<const AdInitResult&>("initialized"));
    clock.Advance(settings.initialize.latencySeconds);
    dispatcher.Drain();
    // Removes the "initialized" entry so that a test's frame starts empty. The thread id recorded
    // for that callback stays in callbackThreads.
    frame.clear();
    EXPECT_TRUE(network->IsInitialized());
    return *network;
  }

  // A handler that records its thread and re-posts `name` to the main thread.
  template <class... Args>
  std::function<void(Args...)> Repost(std::string name) {
    // The callback's arguments are dropped and name is copied into both lambdas, so nothing
    // borrowed has to survive until the drain. The lock covers just the thread list, which the
    // worker writes and the main thread reads; frame needs none because it is touched in posted
    // work and by the test itself, both on the main thread.
    return [this, name](Args...) {
      {
        std::lock_guard lock(threadsMutex);
        callbackThreads.push_back(std::this_thread::get_id());
      }
      dispatcher.Post([this, name] {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        frame.push_back(name);
      });
    };
  }
  std::function<void()> RepostVoid(std::string name) {
    auto inner = Repost<>(std::move(name));
    return [inner] { inner(); };
  }

  NetworkBFullScreenListener FullScreenListener(const std::string& tag) {
    NetworkBFullScreenListener l;
    l.onImpression = RepostVoid(tag + " impression");
    l.onClosed = RepostVoid(tag + " closed");
    l.onClicked = RepostVoid(tag + " clicked");
    // The entry's text depends on the error code, so the Repost handler is built when the callback
    // runs and called at once, still on the worker.
    l.onFailedToShow = [this, tag](const NetworkBError& e) { Repost<>(tag + " failed " + std::to_string(e.code))(); };
    l.onPaid = [this, tag](const NetworkBAdValue& v) {
      Repost<>(tag + " paid " + std::to_string(v.valueMicros) + " " + v.currency)();
    };
    return l;
  }

  // Loads one full-screen advert and returns its handle (re-posted like the game does).
  NetworkBAdId LoadAdvert(AdFormat format, const std::string& unit) {
    std::optional<NetworkBAdId> loaded;
    // The posted lambda writes loaded by reference, so it must be drained before this function
    // returns; the two steps below see to that when the load answers within its latency. A failed
    // load and one that gave no answer both come back as an unset handle.
    network->LoadFullScreen(format, unit, {}, [&](NetworkBAdId ad, const std::optional<NetworkBError>& error) {
      dispatcher.Post([&loaded, ad, ok = !error.has_value()] { loaded = ok ? ad : NetworkBAdId{}; });
    });
    clock.Advance(settings.formats[format].loadLatencySeconds);
    dispatcher.Drain();
    return loaded.value_or(NetworkBAdId{});
  }

  void AssertOffMainThread() {
    std::lock_guard lock(threadsMutex);
    ASSERT_FALSE(callbackThreads.empty());
    for (auto id : callbackThreads) {
      EXPECT_NE(id, mainThread);
      EXPECT_EQ(id, network->CallbackThreadId());
    }
  }

  ServiceClock clock;
  MainThreadDispatcher dispatcher;
  ScreenMetrics screen;
  AdRequestJournal journal;
  AdNetworkSettings settings;
  std::unique_ptr<StandInAdNetworkB> network;
  std::vector<std::string> frame;  // what reached the main thread, in order
  std::mutex threadsMutex;
  std::vector<std::thread::id> callbackThreads;
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(AdNetworkBTest, InitializationCompletesOnTheWorkerAndReachesTheMainThreadOnlyThroughDrain) {
  struct Case {
    ServiceOutcome outcome;
    bool answers;
  };
  for (const Case& c :
       {Case{ServiceOutcome::Success, true}, Case{ServiceOutcome::Failure, true}, Case{ServiceOutcome::Never, false}}) {
    SCOPED_TRACE(ServiceOutcomeKey(c.outcome));
    settings.initialize = {c.outcome, 0.7, 3, ""};
    frame.clear();
    callbackThreads.clear();
    StandInAdNetworkB& b = Make();
    std::optional<bool> success;
    // success is written straight from the worker while "init" goes through the dispatcher, so
    // before the drain the answer is already known and frame is still empty.
    b.Initialize([&](const AdInitResult& r) {
      Repost<>("init")();
      success = r.success;
    });
    clock.Advance(0.69);
    EXPECT_FALSE(success.has_value());
    // Failure counts as an answer too; Never is the silent case, and it waits an extra 10000 s.
    clock.Advance(0.01 + (c.answers ? 0.0 : 10000.0));
    EXPECT_EQ(success.has_value(), c.answers);
    EXPECT_TRUE(frame.empty()) << "nothing reaches the main thread before the next drain";
    dispatcher.Drain();
    EXPECT_EQ(frame.size(), c.answers ? 1u : 0u);
    if (c.answers) {
      EXPECT_EQ(*success, c.outcome == ServiceOutcome::Success);
      EXPECT_EQ(b.IsInitialized(), c.outcome == ServiceOutcome::Success);
      AssertOffMainThread();
    }
  }
}

TEST_F(AdNetworkBTest, FullScreenLoadShowAndRewardTravelThroughTheWorker) {
  // 0.0015 per impression becomes 0.0015 * 1,000,000 = 1500 in valueMicros, the number in the paid
  // entry.
  settings.formats[AdFormat::Rewarded].revenuePerImpression = 0.0015;
  settings.formats[AdFormat::Rewarded].rewardTiming = RewardTiming::AfterClose;
  StandInAdNetworkB& b = Started();
  const NetworkBAdId ad = LoadAdvert(AdFormat::Rewarded, kRewarded);
  ASSERT_TRUE(ad.IsSet());
  EXPECT_TRUE(b.CanShow(ad));
  ASSERT_TRUE(b.SetFullScreenListener(ad, FullScreenListener("rw")).Ok());
  ASSERT_TRUE(b.Show(ad, [this](const NetworkBReward&) { Repost<>("rw reward")(); }).Ok());
  EXPECT_FALSE(b.CanShow(ad)) << "an advert object serves one show";

  clock.Advance(0.5);
  EXPECT_TRUE(frame.empty());
  dispatcher.Drain();
  EXPECT_EQ(frame, (std::vector<std::string>{"rw impression", "rw paid 1500 USD"}));
  // The 4 s display ends here. With AfterClose the reward follows the close, although it comes
  // through the callback given to Show rather than through the listener.
  clock.Advance(4.0);
  dispatcher.Drain();
  EXPECT_EQ(frame, (std::vector<std::string>{"rw impression", "rw paid 1500 USD", "rw closed", "rw reward"}));
  AssertOffMainThread();

  // A used advert still accepts the call and reports the failure to its listener after the show
  // latency. Once destroyed, the same call is refused at once with NotFound.
  EXPECT_TRUE(b.Show(ad, nullptr).Ok());
  clock.Advance(0.5);
  dispatcher.Drain();
  EXPECT_EQ(frame.back(), "rw failed " + std::to_string(static_cast<int>(NetworkBErrorCode::AdAlreadyUsed)));
  b.Destroy(ad);
  EXPECT_FALSE(b.CanShow(ad));
  EXPECT_EQ(b.Show(ad, nullptr).status, AdCallStatus::NotFound);
  EXPECT_EQ(b.LiveAdvertCount(), 0u);
}

TEST_F(AdNetworkBTest, LoadFailuresGiveAnUnsetHandleAndTheErrorCode) {
  struct Case {
    const char* name;
    double fill;
    int inject;
    int expectedCode;
  };
  // The injected row has a fill rate of 1, so the injected failure is the one thing that can stop
  // its load.
  for (const Case& c : {Case{"no fill", 0.0, 0, static_cast<int>(NetworkBErrorCode::NoFill)},
                        Case{"injected", 1.0, 1, static_cast<int>(NetworkBErrorCode::NetworkError)}}) {
    SCOPED_TRACE(c.name);
    settings.formats[AdFormat::Interstitial].fillRate = c.fill;
    settings.formats[AdFormat::Interstitial].failNextLoads = c.inject;
    settings.formats[AdFormat::Interstitial].loadFailureCode = c.expectedCode;
    StandInAdNetworkB& b = Started();
    std::optional<NetworkBError> error;
    // Starts out set, so finding it unset afterwards proves that the callback ran and passed an
    // empty handle.
    NetworkBAdId handle{99};
    b.LoadFullScreen(AdFormat::Interstitial, kInter, {NetworkBRequestKind::Manager, {}},
                     [&](NetworkBAdId ad, const std::optional<NetworkBError>& e) {
                       handle = ad;
                       error = e;
                     });
    clock.Advance(1.0);
    EXPECT_FALSE(handle.IsSet());
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, c.expectedCode);
  }
}

TEST_F(AdNetworkBTest, NeverAnsweringLoadsAndLoadsBeforeInitialisation) {
  settings.formats[AdFormat::Interstitial].neverAnswers = true;
  // The network is left uninitialised. The rewarded load reports that, while the interstitial
  // stays silent, so neverAnswers takes precedence over the NotInitialized failure.
  StandInAdNetworkB& b = Make();
  int answers = 0;
  std::optional<NetworkBError> error;
  b.LoadFullScreen(AdFormat::Interstitial, kInter, {}, [&](NetworkBAdId, const auto&) { ++answers; });
  b.LoadFullScreen(AdFormat::Rewarded, kRewarded, {},
                   [&](NetworkBAdId, const std::optional<NetworkBError>& e) { error = e; });
  clock.Advance(10000.0);
  EXPECT_EQ(answers, 0);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->code, static_cast<int>(NetworkBErrorCode::NotInitialized));
  EXPECT_EQ(b.LoadFullScreen(AdFormat::Banner, kBanner, {}, nullptr).status, AdCallStatus::UnsupportedFormat);
}

TEST_F(AdNetworkBTest, BannerViewsRefuseBadPositionsAndSizeInScreenPixels) {
  StandInAdNetworkB& b = Started();
  LogCapture capture;
  // The width is 1080 * 160 / 420 = 411.4, which gives 411 whole dp.
  const NetworkBAdSize size = b.AnchoredAdaptiveBannerSize(NetworkBAdSize::kFullWidth);
  EXPECT_EQ(size.widthDp, 411);  // 1080 px at 420 dpi
  EXPECT_EQ(size.heightDp, 50);
  EXPECT_FALSE(b.CreateBannerView(kBanner, size, static_cast<NetworkBAdPosition>(7)).Ok());
  EXPECT_FALSE(b.CreateBannerView("", size, NetworkBAdPosition::Top).Ok());
  EXPECT_TRUE(capture.Contains("position 7"));
  EXPECT_EQ(b.LiveViewCount(), 0u);

  const NetworkBViewResult view =
      b.CreateBannerView(kBanner, {NetworkBAdSize::kFullWidth, 50}, NetworkBAdPosition::Bottom);
  ASSERT_TRUE(view.Ok());
  // Full width resolves to the screen's own 1080 px; converting 411 dp back would give 411 * 420 /
  // 160 = 1078.9.
  EXPECT_FLOAT_EQ(b.BannerWidthPixels(view.view), 1080.0f);
  EXPECT_FLOAT_EQ(b.BannerHeightPixels(view.view), 131.0f);  // 50 dp * 420 / 160, rounded
  b.DestroyBanner(view.view);
  EXPECT_FLOAT_EQ(b.BannerHeightPixels(view.view), 0.0f);
  EXPECT_EQ(b.ShowBanner(view.view).status, AdCallStatus::NotFound);
}

TEST_F(AdNetworkBTest, CollapsibleRequestsMustMatchTheViewEdgeAndExpandWhenSeen) {
  StandInAdNetworkB& b = Started();
  // Both views share one unit id and one frame list, so the tag is what tells their entries apart.
  auto makeView = [&](NetworkBAdPosition position, const std::string& tag) {
    NetworkBViewResult view = b.CreateBannerView(kBanner, {NetworkBAdSize::kFullWidth, 50}, position);
    NetworkBBannerListener l;
    l.onLoaded = RepostVoid(tag + " loaded");
    l.onLoadFailed = [this, tag](const NetworkBError& e) { Repost<>(tag + " failed " + std::to_string(e.code))(); };
    l.onPaid = [this, tag](const NetworkBAdValue&) { Repost<>(tag + " paid")(); };
    l.onExpanded = RepostVoid(tag + " expanded");
    l.onCollapsed = RepostVoid(tag + " collapsed");
    b.SetBannerListener(view.view, l);
    return view.view;
  };
  const NetworkBViewId top = makeView(NetworkBAdPosition::Top, "top");
  const NetworkBViewId corner = makeView(NetworkBAdPosition::TopLeft, "corner");
  NetworkBRequest request;
  // The request asks to collapse at the top. The Top view matches, but TopLeft is refused even
  // though it lies on the same edge.
  request.extras = {{"collapsible", "top"}, {"collapsible_request_id", "id-1"}};
  ASSERT_TRUE(b.LoadBanner(top, request).Ok());
  ASSERT_TRUE(b.LoadBanner(corner, request).Ok());
  clock.Advance(1.0);
  dispatcher.Drain();
  EXPECT_EQ(frame,
            (std::vector<std::string>{
                "top loaded", "corner failed " + std::to_string(static_cast<int>(NetworkBErrorCode::InvalidRequest))}));
  frame.clear();
  clock.Advance(5.0);
  dispatcher.Drain();
  EXPECT_TRUE(frame.empty()) << "a hidden banner makes no impression";
  b.ShowBanner(top);
  clock.Advance(0.5);
  dispatcher.Drain();
  EXPECT_EQ(frame, (std::vector<std::string>{"top paid", "top expanded"}));
  clock.Advance(4.0);
  dispatcher.Drain();
  EXPECT_EQ(frame.back(), "top collapsed");
  AssertOffMainThread();
  // The extras alone make the request collapsible: the journal files the load as
  // collapsible_banner although the view was created as an ordinary banner.
  const auto loads = journal.Find("B", "load");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].format, "collapsible_banner");
  EXPECT_EQ(loads[0].detail, "plain collapsible=top collapsible_request_id=id-1");
}

TEST_F(AdNetworkBTest, ALoadReplacedBeforeItAnswersReportsOnlyTheNewOne) {
  StandInAdNetworkB& b = Started();
  const NetworkBViewId view =
      b.CreateBannerView(kBanner, {NetworkBAdSize::kFullWidth, 50}, NetworkBAdPosition::Top).view;
  int loaded = 0;
  NetworkBBannerListener l;
  l.onLoaded = [&] { ++loaded; };
  b.SetBannerListener(view, l);
  // The first load is due at 1.0 s, but the second replaces it at 0.5 s and is due at 1.5 s. The
  // count is therefore still 0 at 1.0 s and reaches 1, not 2, at 1.5 s.
  b.LoadBanner(view, {});
  clock.Advance(0.5);
  b.LoadBanner(view, {});
  clock.Advance(0.5);
  EXPECT_EQ(loaded, 0);
  clock.Advance(0.5);
  EXPECT_EQ(loaded, 1);
}

}  // namespace
}  // namespace engine
