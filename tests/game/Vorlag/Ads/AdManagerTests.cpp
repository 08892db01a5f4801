// The ad manager: the format wiring, the chained start of the networks, the
// hand-over of unit ids, and the game-side components.

#include "AdsFixture.h"

#include "Loading/LoadingSplash.h"
#include "Vorlag/Ads/AppOpenPauseGame.h"
#include "Vorlag/Ads/BannerInGame.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using game::AdResultType;

class AdManagerTest : public AdsFixture {};

// Resolves a list of references to raw pointers so that whole lists can be compared at once.
// Entries that refer to nothing stay in as nullptr, which keeps size and position intact; the
// template lets lists of different element types share it.
template <class List>
std::vector<engine::Object*> Targets(const List& list) {
  std::vector<engine::Object*> out;
  for (const auto& entry : list) out.push_back(entry.Get());
  return out;
}

TEST_F(AdManagerTest, WiresEveryFullScreenFormatToHideBlockAndShowAgain) {
  NetworkA a = MakeNetworkA();
  MakeManager({a.advertiser}, SelectAll(a));
  Frames(1);

  const std::vector<engine::Object*> hidden{a.banner, nullptr};  // MRec not selected: skipped when walked
  // The interstitial and the app-open format each stand in their own block list, so a show also
  // holds back the next one of the same kind. The rewarded format blocks both but is in no block
  // list, which keeps it available.
  const std::vector<engine::Object*> blocked{a.appOpen, a.inter};
  for (game::TAd* ad : std::vector<game::TAd*>{a.appOpen, a.inter, a.rewarded}) {
    SCOPED_TRACE(ad->_adFormat());
    EXPECT_EQ(Targets(ad->HideListOnShow), hidden);
    EXPECT_EQ(Targets(ad->ShowAgainListOnHide), hidden);
    EXPECT_EQ(Targets(ad->BlockListOnShow), blocked);
  }
  EXPECT_TRUE(a.banner->HideListOnShow.empty());
  EXPECT_TRUE(a.banner->BlockListOnShow.empty());
}

TEST_F(AdManagerTest, AppendsToListsThatDataAlreadyFilled) {
  NetworkA a = MakeNetworkA();
  // Filled before the manager's first frame. The wiring appends, so this entry has to survive and
  // keep its place in front of the two that the manager adds.
  a.inter->BlockListOnShow.push_back(a.rewarded);
  MakeManager({a.advertiser}, SelectAll(a));
  Frames(1);
  EXPECT_EQ(Targets(a.inter->BlockListOnShow), (std::vector<engine::Object*>{a.rewarded, a.appOpen, a.inter}));
}

TEST_F(AdManagerTest, StartsNetworksOneAfterAnotherAndInitialisesOnTheMainThread) {
  NetworkA a = MakeNetworkA();
  NetworkB b = MakeNetworkB();
  game::VorlagAdManager* manager = MakeManager({a.advertiser, b.advertiser}, SelectAll(a));
  std::thread::id initialisedOn;
  // A marker that no unit id equals: if the event were never raised it would stay "unset", which
  // is told apart from the empty id expected below.
  std::string appOpenUnitWhenRaised = "unset";
  adInitializedEvent->AddListener(game::Callback<>([&] {
    initialisedOn = std::this_thread::get_id();
    appOpenUnitWhenRaised = a.appOpen->_adUnitId;
  }));

  Frames(1);  // the manager's first frame: network A starts
  ASSERT_EQ(services->adJournal.Find("A", "initialize").size(), 1u);
  EXPECT_TRUE(services->adJournal.Find("B", "initialize").empty());

  RunUntil(kStartedAt);  // A reports its start; B starts from A's callback
  ASSERT_EQ(services->adJournal.Find("B", "initialize").size(), 1u);
  // The equal times show that B is started inside A's completion and not a frame later.
  EXPECT_DOUBLE_EQ(services->adJournal.Find("B", "initialize")[0].time,
                   services->adJournal.Find("A", "initialized")[0].time);
  EXPECT_FALSE(manager->AdInitialized());

  RunUntil(kStartedAt + kInitLatency);  // B completes on its worker; the work is re-posted
  EXPECT_EQ(services->adJournal.Find("B", "initialized").size(), 1u);
  EXPECT_FALSE(manager->AdInitialized()) << "must wait for the re-posted completion";
  // Confirms that B really reported from another thread; without that, the main-thread check on
  // the listener would prove nothing about the hand-over.
  EXPECT_NE(*b.advertiser->completionThread, mainThread);

  Frames(1);  // the next frame drains the dispatcher
  EXPECT_TRUE(manager->AdInitialized());
  EXPECT_EQ(adInitializedRaised, 1);
  EXPECT_EQ(initialisedOn, mainThread);
  // The order inside the completion is event first, unit ids second. A listener that shows an
  // advert right away therefore meets formats that are not loaded yet.
  EXPECT_EQ(appOpenUnitWhenRaised, "") << "listeners run before any format has its unit id";
  EXPECT_EQ(a.appOpen->_adUnitId, "a-app-open-unit");
  EXPECT_EQ(JournalOf("A", "load", "app_open").size(), 1u);
}

TEST_F(AdManagerTest, OnlyTheSelectedAdapterOfAFormatIsInitialised) {
  NetworkA a = MakeNetworkA();
  NetworkB b = MakeNetworkB();
  Selection selection = SelectAll(a);
  // Network B supplies the banner and the rewarded format, A the rest. Both advertisers hold
  // adapters for more formats than are chosen, so the hand-over has to compare each adapter with
  // the selection.
  selection.banner = b.banner;
  selection.rewardedVideo = b.rewarded;
  MakeManager({a.advertiser, b.advertiser}, selection);
  RunUntil(kStartedAt + kInitLatency + 2 * kFrame);

  EXPECT_EQ(b.banner->_adUnitId, "b-banner-unit");
  EXPECT_TRUE(a.banner->_adUnitId.empty());
  EXPECT_TRUE(JournalOf("A", "create_view", "banner").empty());
  EXPECT_EQ(b.rewarded->_adUnitId, "b-rewarded-unit");
  EXPECT_TRUE(a.rewarded->_adUnitId.empty());
  EXPECT_TRUE(b.appOpen->_adUnitId.empty()) << "held by B but not selected";
  EXPECT_EQ(a.appOpen->_adUnitId, "a-app-open-unit");
}

TEST_F(AdManagerTest, ASelectedAdapterOfNoListedNetworkStaysUnloadedAndRefusesShows) {
  NetworkA a = MakeNetworkA();
  NetworkB b = MakeNetworkB();  // not in the list
  Selection selection = SelectAll(a);
  // The interstitial belongs to B, whose advertiser is not given to the manager. Nobody hands it a
  // unit id, so it stays empty, loads nothing and answers a show with Unavailable at once.
  selection.interstitial = b.inter;
  MakeManager({a.advertiser}, selection);
  RunUntil(kLoadedAt + 1.0);

  EXPECT_TRUE(b.inter->_adUnitId.empty());
  std::vector<game::AdResult> results;
  b.inter->Show("interstitial", [&](const game::AdResult& r) { results.push_back(r); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].type, AdResultType::Unavailable);
}

// The cases in which the start chain never reaches InitComplete.
struct StopCase {
  const char* name;
  bool disabled;
  // Applied to network A alone, the first in the chain. Never means that its callback does not
  // come, so the step to B is not taken.
  engine::ServiceOutcome firstInit;
  bool emptyList;
};

class AdManagerStopTest : public AdManagerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(AdManagerStopTest, ChainStopsAndAdsStayUninitialised) {
  const StopCase c = GetParam();
  NetworkA a = MakeNetworkA();
  NetworkB b = MakeNetworkB();
  adDisabled->Value(c.disabled);
  services->adNetworkA.InitializeSettings().outcome = c.firstInit;
  std::vector<engine::Ref<game::TAdvertiser>> list;
  if (!c.emptyList) list = {a.advertiser, b.advertiser};
  game::VorlagAdManager* manager = MakeManager(list, SelectAll(a));
  RunFor(30.0);

  EXPECT_FALSE(manager->AdInitialized());
  EXPECT_EQ(adInitializedRaised, 0);
  EXPECT_TRUE(services->adJournal.Find("B", "initialize").empty());
  EXPECT_TRUE(services->adJournal.Find("A", "load").empty());
  // In FirstNetworkNeverAnswers network A is started and simply stays silent, so an initialize
  // record is right there and the check is limited to the other two cases.
  if (c.disabled || c.emptyList) {
    EXPECT_TRUE(services->adJournal.Find("A", "initialize").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AdManagerStopTest,
                         ::testing::Values(StopCase{"AdsDisabled", true, engine::ServiceOutcome::Success, false},
                                           StopCase{"FirstNetworkNeverAnswers", false, engine::ServiceOutcome::Never,
                                                    false},
                                           StopCase{"NoNetworks", false, engine::ServiceOutcome::Success, true}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdManagerTest, AFailedNetworkStartStillContinuesTheChain) {
  NetworkA a = MakeNetworkA();
  NetworkB b = MakeNetworkB();
  // A failure is still an answer: B's completion arrives and closes the chain. AdInitialized
  // therefore says that the networks have answered, not that all of them work.
  services->adNetworkB.InitializeSettings().outcome = engine::ServiceOutcome::Failure;
  game::VorlagAdManager* manager = MakeManager({a.advertiser, b.advertiser}, SelectAll(a));
  RunUntil(kStartedAt + kInitLatency);
  Frames(1);
  EXPECT_TRUE(manager->AdInitialized());
}

TEST_F(AdManagerTest, ASecondManagerDestroysItselfAndNetworksStartOnce) {
  NetworkA a = MakeNetworkA();
  game::VorlagAdManager* first = MakeManager({a.advertiser}, SelectAll(a));
  game::VorlagAdManager* second = MakeManager({a.advertiser}, SelectAll(a));
  // A reference turns false once its object is destroyed, while the raw pointer would dangle;
  // after the run only the reference may be used.
  const engine::Ref<game::VorlagAdManager> secondRef(second);
  EXPECT_EQ(game::VorlagAdManager::Instance(), first);
  RunUntil(kLoadedAt);

  EXPECT_FALSE(secondRef);
  EXPECT_EQ(services->adJournal.Find("A", "initialize").size(), 1u);
  // The two entries are the banner and the empty MRec slot. A second wiring would append the same
  // pair again and give 4.
  EXPECT_EQ(a.appOpen->HideListOnShow.size(), 2u) << "wired once";
  EXPECT_TRUE(first->AdInitialized());

  const size_t loads = services->adJournal.Find("A", "load").size();
  // Called by hand to act as a repeated completion. The manager has to ignore it; otherwise the
  // formats would load again and the event would be raised twice.
  first->InitComplete();  // a network that reports its start twice
  EXPECT_EQ(adInitializedRaised, 1);
  EXPECT_EQ(services->adJournal.Find("A", "load").size(), loads) << "formats are initialised once";
}

TEST_F(AdManagerTest, InstanceIsMadeOnDemandAndReportsNotInitialised) {
  // Asking for the instance creates one when none exists. It has no networks, so it stays
  // uninitialised however many frames pass, and a caller gets a plain false instead of a null
  // pointer.
  game::VorlagAdManager* made = game::VorlagAdManager::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject().GetName(), "VorlagAdManager Auto-Generated");
  Frames(2);
  EXPECT_FALSE(made->AdInitialized());
}

TEST_F(AdManagerTest, BannerInGameShowsTheBannerAtStartOnceAdsAreInitialised) {
  NetworkA a = StartWithNetworkA();
  auto* inGame = Make("BannerInGame")->AddComponent<game::BannerInGame>();
  (void)inGame;
  Frames(1);
  EXPECT_TRUE(a.banner->_isUsed);
  EXPECT_TRUE(services->adNetworkA.IsViewVisible(engine::AdFormat::Banner, "a-banner-unit"));
}

TEST_F(AdManagerTest, BannerShownFromTheInitialisedEventWaitsForTheNextShow) {
  // Data binds BannerInGame::OnAdInitialized to the ads-initialised event; it
  // runs before the banner's Init, so it only marks the banner as wanted.
  NetworkA a = MakeNetworkA();
  auto* inGame = Make("BannerInGame")->AddComponent<game::BannerInGame>();
  adInitializedEvent->AddListener(game::Callback<>([inGameRef = engine::Ref<game::BannerInGame>(inGame)] {
    if (auto* c = inGameRef.Get()) c->OnAdInitialized();
  }));
  MakeManager({a.advertiser}, SelectAll(a));
  RunUntil(kLoadedAt);

  EXPECT_TRUE(a.banner->_isUsed);
  EXPECT_EQ(JournalOf("A", "create_view", "banner").size(), 1u);
  EXPECT_TRUE(JournalOf("A", "show_view", "banner").empty()) << "Init makes the view without showing it";
  EXPECT_FALSE(services->adNetworkA.IsViewVisible(engine::AdFormat::Banner, "a-banner-unit"));

  a.banner->ShowByOther();
  EXPECT_TRUE(services->adNetworkA.IsViewVisible(engine::AdFormat::Banner, "a-banner-unit"));
}

TEST_F(AdManagerTest, AppOpenOnResumeOnlyWhenReadyAndNeverOnGoingToTheBackground) {
  NetworkA a = StartWithNetworkA();
  auto* onResume = Make("AppOpenPauseGame")->AddComponent<game::AppOpenPauseGame>();
  (void)onResume;
  Frames(1);  // started: it hears the pause notifications from now on
  ASSERT_TRUE(a.appOpen->IsReady());

  world->RaiseApplicationPause(true);
  EXPECT_TRUE(JournalOf("A", "show", "app_open").empty());

  // The request goes out within the notification itself, without a frame in between, and the
  // splash is up in the same moment, before the advert arrives kShowLatency later.
  world->RaiseApplicationPause(false);
  ASSERT_EQ(JournalOf("A", "show", "app_open").size(), 1u);
  game::LoadingSplash* splash = game::LoadingSplash::TryGetInstance();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->GetGameObject().ActiveSelf()) << "the splash covers the advert";
  RunFor(kShowLatency + kDisplaySeconds);
  EXPECT_FALSE(splash->GetGameObject().ActiveSelf()) << "hidden by the show result";
  const auto shows = HeardOn("A.app_open.show");
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].placement, "game-pause");
  EXPECT_EQ(shows[0].type, AdResultType::Success);

  // Blocked by its own show now: not ready, so nothing is asked of the network.
  ASSERT_FALSE(a.appOpen->IsReady());
  // Comes while the app-open block still runs, so readiness is checked before Show is called; a
  // refused Show would have added an Unavailable result to the channel.
  world->RaiseApplicationPause(false);
  EXPECT_EQ(JournalOf("A", "show", "app_open").size(), 1u);
  EXPECT_EQ(HeardOn("A.app_open.show").size(), 1u) << "no show was asked, so no result";
}

TEST_F(AdManagerTest, AppOpenOnResumeHidesTheSplashAlsoWhenTheDisplayFails) {
  StartWithNetworkA();
  Make("AppOpenPauseGame")->AddComponent<game::AppOpenPauseGame>();
  Frames(1);
  services->adNetworkA.Behaviour(engine::AdFormat::AppOpen)->InjectShowFailures(1, -2005);
  world->RaiseApplicationPause(false);
  game::LoadingSplash* splash = game::LoadingSplash::TryGetInstance();
  ASSERT_NE(splash, nullptr);
  EXPECT_TRUE(splash->GetGameObject().ActiveSelf());
  // The failure arrives at kShowLatency. The splash has to be hidden on a failed result as well,
  // since no close will follow that could do it and the player would be left behind it.
  RunFor(kShowLatency);
  ASSERT_EQ(HeardOn("A.app_open.show").size(), 1u);
  EXPECT_EQ(HeardOn("A.app_open.show")[0].type, AdResultType::Failed);
  EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace gametest
