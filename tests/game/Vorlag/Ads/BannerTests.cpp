// Banner rules: what the game wants (`_isUsed`) against the flags, the hides
// and show-agains of the full-screen formats, the published size and removal.

#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using engine::AdFormat;
using game::AdResultType;

class BannerTest : public AdsFixture {
 protected:
  bool VisibleA() const { return services->adNetworkA.IsViewVisible(AdFormat::Banner, "a-banner-unit"); }
  void ShowAndCloseInterstitial(game::TAdInter* inter) {
    ASSERT_TRUE(inter->IsReady());
    inter->Show("interstitial", nullptr);
    // 0.25 + 5 + 2/16 = 5.375 s: the two spare frames let the close, and the show-again it
    // triggers, finish before the caller looks.
    RunFor(kShowLatency + kDisplaySeconds + 2 * kFrame);
  }
};

class BannerFlagTest : public BannerTest, public ::testing::WithParamInterface<bool> {};

// The flag is raised only after loading, so a view exists and the refusal comes from the flag. The
// refused Show leaves `_isUsed` false, so clearing the flag later brings nothing back.
TEST_P(BannerFlagTest, ShowWhileAFlagIsSetChangesNothingAndShowAgainKeepsItHidden) {
  const bool disabled = GetParam();
  NetworkA a = StartWithNetworkA();
  (disabled ? adDisabled : adRemoved)->Value(true);

  a.banner->Show("banner_top_center");
  EXPECT_FALSE(a.banner->_isUsed);
  EXPECT_FALSE(VisibleA());
  a.banner->ShowByOther();
  EXPECT_FALSE(VisibleA());

  (disabled ? adDisabled : adRemoved)->Value(false);
  ShowAndCloseInterstitial(a.inter);  // its close shows the banner again only if the game wants it
  EXPECT_FALSE(VisibleA());
  // VisibleA samples single moments; the journal covers the whole run, so it also catches a view
  // shown and hidden in between.
  EXPECT_TRUE(JournalOf("A", "show_view", "banner").empty());
}

INSTANTIATE_TEST_SUITE_P(Flags, BannerFlagTest, ::testing::Values(true, false),
                         [](const auto& p) { return p.param ? "Disabled" : "Removed"; });

TEST_F(BannerTest, HideWorksWhateverTheFlagsAndRemembersTheWish) {
  NetworkA a = StartWithNetworkA();
  a.banner->Show("banner_top_center");
  ASSERT_TRUE(VisibleA());
  adDisabled->Value(true);
  // Hide must get past the flag: the banner is already on screen, and if Hide refused as Show
  // does, it would stay there.
  a.banner->Hide();
  EXPECT_FALSE(a.banner->_isUsed);
  EXPECT_FALSE(VisibleA());
  a.banner->ShowByOther();
  EXPECT_FALSE(VisibleA()) << "not wanted any more";
}

TEST_F(BannerTest, HiddenByAFullScreenShowAndBackWhenItCloses) {
  NetworkA a = StartWithNetworkA();
  a.banner->Show("banner_top_center");
  a.inter->Show("interstitial", nullptr);
  // No frame has run since Show, so the hide happens inside that call, before the 0.25 s show
  // latency has passed.
  EXPECT_FALSE(VisibleA());
  EXPECT_TRUE(a.banner->_isUsed) << "a hide by another format keeps the wish";
  RunFor(kShowLatency + kDisplaySeconds);
  EXPECT_TRUE(VisibleA());
}

// Adaptive height in dp and screen density: the published size is (0, h × dpi / 160).
struct SizeCase {
  const char* name;
  float dpi;
  double heightDp;
  bool loadFails;
  float expectedHeight;
};

// 50 dp at 480 dpi gives 50 × 480 / 160 = 150, and at 420 dpi 131.25. Both are exact in a float,
// so the test can compare with plain equality.
class BannerSizeTest : public BannerTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BannerSizeTest, PublishesItsHeightWhetherTheLoadSucceedsOrFails) {
  const SizeCase c = GetParam();
  RebuildServices([&](engine::ServiceSettings& s) {
    s.screen.dpi = c.dpi;
    s.adNetworkA.adaptiveBannerHeightDp = c.heightDp;
  });
  NetworkA a = MakeNetworkA();
  // Queued after RebuildServices, because that call replaces the hub, and before the manager
  // starts, because the banner's one load follows from that.
  if (c.loadFails) {
    services->adNetworkA.Behaviour(AdFormat::Banner)->InjectLoadFailures(1, -2004);
  }
  MakeManager({a.advertiser}, SelectAll(a));
  RunUntil(kLoadedAt);

  EXPECT_EQ(bannerSize->Value(), engine::Vector2(0.0f, c.expectedHeight));
  const auto loads = HeardOn("A.banner.load");
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].type, c.loadFails ? AdResultType::Failed : AdResultType::Success);
  // 100 s is far longer than the 2 s back-off a full-screen format uses and far short of the 1000
  // s refresh, so a second load here would have to be a retry.
  RunFor(100.0);
  EXPECT_EQ(JournalOf("A", "load", "banner").size(), 1u) << "no retry of its own: the view refreshes itself";
}

INSTANTIATE_TEST_SUITE_P(Cases, BannerSizeTest,
                         ::testing::Values(SizeCase{"Loaded480Dpi", 480.0f, 50.0, false, 150.0f},
                                           SizeCase{"Failed480Dpi", 480.0f, 50.0, true, 150.0f},
                                           SizeCase{"Loaded420Dpi", 420.0f, 50.0, false, 131.25f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BannerTest, RemovalDestroysTheViewOnlyOnceTheFlagIsSet) {
  NetworkA a = StartWithNetworkA();
  a.banner->Show("banner_top_center");
  a.banner->OnAdRemoved();  // flag still false
  EXPECT_TRUE(a.banner->_isUsed);
  EXPECT_TRUE(services->adNetworkA.HasView(AdFormat::Banner, "a-banner-unit"));

  adRemoved->Value(true);
  a.banner->OnAdRemoved();
  EXPECT_FALSE(a.banner->_isUsed);
  EXPECT_FALSE(services->adNetworkA.HasView(AdFormat::Banner, "a-banner-unit"));
  EXPECT_EQ(bannerSize->Value(), engine::Vector2(0.0f, 0.0f));
  adRemoved->Value(false);
  a.banner->Show("banner_top_center");
  // TestBannerA creates its view in Load, which its Init calls; showing goes through ShowView,
  // which creates none.
  EXPECT_FALSE(services->adNetworkA.HasView(AdFormat::Banner, "a-banner-unit")) << "nothing re-creates it";
}

TEST_F(BannerTest, FullScreenFormatsDoNothingOnRemoval) {
  NetworkA a = StartWithNetworkA();
  adRemoved->Value(true);
  // No frame runs between the two counts, so a new record could only come from these three calls.
  const size_t before = services->adJournal.Records().size();
  a.inter->OnAdRemoved();
  a.appOpen->OnAdRemoved();
  a.rewarded->OnAdRemoved();
  EXPECT_EQ(services->adJournal.Records().size(), before);
}

// Network B's banner rebuilds its view on every load.
class BannerBTest : public BannerTest {
 protected:
  void StartMixed() {
    a = MakeNetworkA();
    b = MakeNetworkB();
    Selection selection = SelectAll(a);
    selection.banner = b.banner;
    MakeManager({a.advertiser, b.advertiser}, selection);
    // Network A has started at 0.5625 s and B completes 0.5 s later, at 1.0625 s. That is handled
    // at 1.125 s, where the banner asks to load; the answer comes at 2.125 s and is handled at
    // 2.1875 s, the time waited for here.
    RunUntil(kStartedAt + kInitLatency + kFrame + kLoadLatency + kFrame);
  }
  size_t BViewsMade() const { return JournalOf("B", "create_view", "banner").size(); }
  size_t BLoads() const { return JournalOf("B", "load", "banner").size(); }

  NetworkA a;
  NetworkB b;
};

TEST_F(BannerBTest, ShownBeforeInitTheFirstLoadShowsTheView) {
  a = MakeNetworkA();
  b = MakeNetworkB();
  Selection selection = SelectAll(a);
  selection.banner = b.banner;
  b.banner->Show("default");  // before Init: only the wish
  EXPECT_TRUE(b.banner->_isUsed);
  MakeManager({a.advertiser, b.advertiser}, selection);
  // This is 1.1875 s, one frame after B's start is handled and long before a load could be
  // answered (2.125 s). The view is therefore visible from its creation, not from the load result.
  RunUntil(kStartedAt + kInitLatency + 2 * kFrame);
  ASSERT_TRUE(b.banner->View().IsSet());
  EXPECT_TRUE(services->adNetworkB.IsBannerVisible(b.banner->View()));
}

TEST_F(BannerBTest, ClosingAFullScreenAdvertRebuildsTheWantedBannerAndItsSizeFollows) {
  StartMixed();
  ASSERT_EQ(HeardOn("B.banner.load").size(), 1u);
  b.banner->Show("banner_top_center");
  const engine::NetworkBViewId before = b.banner->View();
  ASSERT_TRUE(services->adNetworkB.IsBannerVisible(before));
  // Cleared by hand so that the size checked at the end must have been published by the rebuilt
  // view's load, not left over from the first.
  bannerSize->Value(engine::Vector2(0.0f, 0.0f));

  a.inter->Show("interstitial", nullptr);
  EXPECT_FALSE(services->adNetworkB.IsBannerVisible(before));
  RunFor(kShowLatency + kDisplaySeconds);  // closed: show again
  EXPECT_EQ(BViewsMade(), 2u);
  const engine::NetworkBViewId fresh = b.banner->View();
  EXPECT_NE(fresh, before);
  EXPECT_TRUE(services->adNetworkB.IsBannerVisible(fresh));
  EXPECT_TRUE(b.banner->_loading);

  RunFor(kLoadLatency + kFrame);  // loaded on the worker, handled the next frame
  EXPECT_FALSE(b.banner->_loading);
  EXPECT_EQ(bannerSize->Value(), engine::Vector2(services->adNetworkB.BannerWidthPixels(fresh),
                                                 services->adNetworkB.BannerHeightPixels(fresh)));
  EXPECT_GT(bannerSize->Value().y, 0.0f);
}

TEST_F(BannerBTest, ShowAgainWhileALoadIsInFlightOnlyShowsTheCurrentView) {
  StartMixed();
  b.banner->Show("banner_top_center");
  b.banner->ShowByOther();  // starts a fresh load
  // Counted after the first show-again has made its new view, so the baseline already includes
  // that load. No frame runs afterwards, which keeps the load in flight for the second show-again.
  const size_t views = BViewsMade();
  const size_t loads = BLoads();
  ASSERT_TRUE(b.banner->_loading);
  b.banner->HideByOther();
  b.banner->ShowByOther();
  EXPECT_EQ(BViewsMade(), views);
  EXPECT_EQ(BLoads(), loads);
  EXPECT_TRUE(services->adNetworkB.IsBannerVisible(b.banner->View()));
}

TEST_F(BannerBTest, APositionTheNetworkCannotTakeMakesNoViewAndNeverLoads) {
  a = MakeNetworkA();
  b = MakeNetworkB();
  b.banner->position = game::BannerPosition::CenterLeft;
  Selection selection = SelectAll(a);
  selection.banner = b.banner;
  MakeManager({a.advertiser, b.advertiser}, selection);
  RunUntil(kStartedAt + kInitLatency + kLoadLatency + 1.0);
  EXPECT_EQ(BViewsMade(), 0u);
  // With no view there is no answer to clear `_loading`, so the banner goes on counting as
  // mid-load, and a show-again during a load starts no other.
  EXPECT_TRUE(b.banner->_loading);
  b.banner->Show("banner_top_center");
  b.banner->ShowByOther();
  EXPECT_EQ(BViewsMade(), 0u);
}

}  // namespace
}  // namespace gametest
