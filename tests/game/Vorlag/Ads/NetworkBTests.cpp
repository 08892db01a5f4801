// The format contract over network B, whose callbacks arrive on its worker
// thread: every outcome is handled on the main thread one frame later.

#include "AdsFixture.h"

#include "engine/services/AdNetworkBTypes.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using engine::AdFormat;
using game::AdResult;
using game::AdResultType;

class NetworkBTest : public AdsFixture {
 protected:
  NetworkB StartWithNetworkB() {
    NetworkB n = MakeNetworkB();
    MakeManager({n.advertiser}, SelectAll(n));
    // The start completes on the worker at 0.5625 s and is handled at 0.625 s, when the formats
    // ask to load. The answers come at 1.625 s and are handled at 1.6875 s: each trip through the
    // dispatcher costs one frame.
    RunUntil(kStartedAt + kFrame + kLoadLatency + kFrame);
    return n;
  }
};

TEST_F(NetworkBTest, LoadResultIsHandledOnTheMainThreadTheFrameAfterTheNetworkAnswers) {
  NetworkB b = MakeNetworkB();
  std::vector<std::thread::id> raisedOn;
  // MakeNetworkB has already created this channel, so Channel returns the same event and this
  // listener joins the recorder instead of replacing it.
  Channel("B.inter.load")->AddListener(game::Callback<AdResult>([&](const AdResult&) {
    raisedOn.push_back(std::this_thread::get_id());
  }));
  MakeManager({b.advertiser}, SelectAll(b));
  RunUntil(kStartedAt + kFrame);  // started; formats asked to load
  ASSERT_EQ(JournalOf("B", "load", "inter").size(), 1u);
  const double requested = JournalOf("B", "load", "inter")[0].time;

  // At 1.625 s the network has journalled its answer, but the dispatcher was drained before the
  // clock advanced, so the format has not heard of it yet.
  RunUntil(requested + kLoadLatency);
  ASSERT_EQ(JournalOf("B", "loaded", "inter").size(), 1u);
  EXPECT_TRUE(HeardOn("B.inter.load").empty()) << "the answer waits on the dispatcher";
  EXPECT_FALSE(b.inter->IsReady());

  Frames(1);
  const auto loads = HeardOn("B.inter.load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].type, AdResultType::Success);
  EXPECT_EQ(loads[0].advertiser, game::AdvertiserType::Admob);
  EXPECT_EQ(loads[0].adUnitId, "b-inter-unit");
  EXPECT_TRUE(loads[0].networkName.empty()) << "this network names no server for full-screen loads";
  // Comparing with a one-element list checks the thread and also that the event was raised exactly
  // once.
  EXPECT_EQ(raisedOn, std::vector<std::thread::id>{mainThread});
  EXPECT_TRUE(b.inter->IsReady());
}

TEST_F(NetworkBTest, ShowEndsInOneClosingResultAndTheNextAdvertReplacesTheOld) {
  NetworkB b = StartWithNetworkB();
  ASSERT_TRUE(b.inter->IsReady());
  // Noted before the show, because the format gives up this id on closing and the test later needs
  // it to prove the replacement is a different advert.
  const engine::NetworkBAdId shown = b.inter->HeldAdvert();
  std::vector<AdResult> results;
  b.inter->Show("interstitial", [&](const AdResult& r) { results.push_back(r); });
  RunFor(kShowLatency + kDisplaySeconds);
  EXPECT_TRUE(results.empty()) << "the close is re-posted to the next frame";
  Frames(1);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Success);
  EXPECT_EQ(results[0].placement, "interstitial");
  EXPECT_EQ(results[0].networkName, kNetworkBName);
  EXPECT_FALSE(b.inter->HeldAdvert().IsSet()) << "destroyed before the next load";
  EXPECT_FALSE(services->adNetworkB.CanShow(shown));
  RunFor(kLoadLatency + kFrame);
  EXPECT_TRUE(b.inter->HeldAdvert().IsSet());
  EXPECT_NE(b.inter->HeldAdvert(), shown);
  EXPECT_EQ(results.size(), 1u);
}

TEST_F(NetworkBTest, RevenueInMicrosIsReportedInCurrencyUnits) {
  NetworkB b = MakeNetworkB();
  // An impression worth 0.0015 is 1500 micros, so the format has to divide by 1,000,000 to report
  // it. The value is set before the manager starts, ahead of any load.
  services->adNetworkB.Behaviour(AdFormat::Interstitial)->Settings().revenuePerImpression = 0.0015;
  MakeManager({b.advertiser}, SelectAll(b));
  RunUntil(kStartedAt + kFrame + kLoadLatency + kFrame);
  b.inter->Show("interstitial", nullptr);
  // 0.3125 s reaches the display plus the frame that handles it, well before the close at 5.25 s:
  // the payment does not wait for the advert to end.
  RunFor(kShowLatency + kFrame);
  const auto paid = HeardOn("B.inter.paid");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_FLOAT_EQ(paid[0].revenue, 0.0015f);
  // A paid result does not carry Success, so a listener on this channel must not take the type for
  // the outcome of the show.
  EXPECT_EQ(paid[0].type, AdResultType::Unavailable);
  EXPECT_EQ(paid[0].networkName, kNetworkBName);
}

TEST_F(NetworkBTest, LoadFailureCarriesTheCodeAsTextAndRetriesFromTheMainThread) {
  NetworkB b = MakeNetworkB();
  services->adNetworkB.Behaviour(AdFormat::AppOpen)
      ->InjectLoadFailures(1, static_cast<int>(engine::NetworkBErrorCode::NoFill));
  MakeManager({b.advertiser}, SelectAll(b));
  // Long enough for both loads: the first fails at 1.625 s and is handled at 1.6875 s, the retry
  // goes out at 3.6875 s and its success is handled at 4.75 s, inside the 5.5 s run.
  RunFor(kInitLatency + kLoadLatency + 4.0);

  const auto failures = JournalOf("B", "load_failed", "app_open");
  const auto loads = JournalOf("B", "load", "app_open");
  ASSERT_EQ(failures.size(), 1u);
  ASSERT_EQ(loads.size(), 2u);
  // Handled one frame after the answer, then the 2 s back-off.
  EXPECT_DOUBLE_EQ(loads[1].time - failures[0].time, kFrame + 2.0);
  const auto results = HeardOn("B.app_open.load");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].type, AdResultType::Failed);
  // The code travels as its decimal number, while network A's banner reports the name of the code.
  EXPECT_EQ(results[0].errorCode, "3");
  EXPECT_EQ(results[0].errorMessage, "No fill.");
  EXPECT_EQ(results[1].type, AdResultType::Success);
}

TEST_F(NetworkBTest, DisplayFailureReportsTheNetworkErrorAndReloads) {
  NetworkB b = StartWithNetworkB();
  services->adNetworkB.Behaviour(AdFormat::Rewarded)
      ->InjectShowFailures(1, static_cast<int>(engine::NetworkBErrorCode::Internal));
  std::vector<AdResult> results;
  bool rewarded = false;
  b.rewarded->Show(
      "reward_popup_inter", [&](const AdResult& r) { results.push_back(r); },
      [&](const AdResult&) { rewarded = true; });
  RunFor(kShowLatency + kFrame);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Failed);
  EXPECT_EQ(results[0].placement, "reward_popup_inter");
  EXPECT_EQ(results[0].errorCode, "0");
  EXPECT_FALSE(results[0].errorMessage.empty());
  EXPECT_FALSE(rewarded);
  // The first load plus the reload. Only 0.3125 s have passed since Show, so a display failure
  // reloads without the 2 s back-off of a failed load.
  EXPECT_EQ(JournalOf("B", "load", "rewarded").size(), 2u);
}

TEST_F(NetworkBTest, RewardEarnedReachesTheRewardCallbackOnTheMainThread) {
  NetworkB b = StartWithNetworkB();
  std::vector<std::string> calls;
  // Both callbacks append to one list, so the final comparison also checks their order: the
  // fixture's BeforeClose timing puts the reward ahead of the closing result.
  b.rewarded->Show(
      "reward_boat_bought",
      [&](const AdResult& r) { calls.push_back(std::string("showed:") + AdResultTypeName(r.type)); },
      [&](const AdResult& r) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        calls.push_back("reward:" + r.placement);
      });
  RunFor(kShowLatency + kDisplaySeconds + kFrame);
  EXPECT_EQ(calls, (std::vector<std::string>{"reward:reward_boat_bought", "showed:Success"}));
}

TEST_F(NetworkBTest, WithAdsRemovedEvenTheRewardedFormatRefuses) {
  adRemoved->Value(true);
  // The full start wait still runs, so the missing load below comes from the flag and not from
  // looking too early.
  NetworkB b = StartWithNetworkB();
  EXPECT_TRUE(JournalOf("B", "load", "rewarded").empty());
  std::vector<AdResult> results;
  b.rewarded->Show(
      "reward_popup_inter", [&](const AdResult& r) { results.push_back(r); }, nullptr);
  // No frame has run since Show: a refusal is answered inside the call itself.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Unavailable);
}

TEST_F(NetworkBTest, AFormatDestroyedWhileAnAnswerIsPostedIgnoresIt) {
  NetworkB b = MakeNetworkB();
  MakeManager({b.advertiser}, SelectAll(b));
  RunUntil(kStartedAt + kFrame);
  ASSERT_EQ(JournalOf("B", "load", "inter").size(), 1u);
  RunUntil(JournalOf("B", "load", "inter")[0].time + kLoadLatency);  // answered; handling waits for the next frame
  ASSERT_TRUE(HeardOn("B.inter.load").empty());
  // Destroyed at once, while the answer is still queued, so the posted work finds its format gone
  // when it runs.
  engine::DestroyImmediate(&b.inter->GetGameObject());
  Frames(2);
  EXPECT_TRUE(HeardOn("B.inter.load").empty());
  // The app-open answer was due at the same moment and did arrive, which proves the queue was
  // drained and only the destroyed format's result was dropped.
  EXPECT_EQ(HeardOn("B.app_open.load").size(), 1u);
}

}  // namespace
}  // namespace gametest
