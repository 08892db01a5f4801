#pragma once
// A world with the services hub attached, the two test networks and their
// formats, and a recorder of every result channel.
//
// Clock: the hub is attached to the test world through engine::ServicesSystem,
// whose frame-start hook drains the main-thread dispatcher and then advances
// the stand-ins' ServiceClock by the frame's unscaled time. So each World frame
// moves game time and the service clock together. Frames are 1/16 s, an exact
// binary fraction, and every latency below is a multiple of it: a callback due
// at T runs in the frame whose time reaches T exactly, and a wait of game time
// started from it ends exactly d seconds later (clock reads T + d then).
// Network A's callbacks run inside that frame-start advance; network B's run
// on its worker at that moment and their re-posted work at the next frame.

#include "TestAdvertiserA.h"
#include "TestAdvertiserB.h"
#include "TestBannerA.h"
#include "TestBannerB.h"
#include "TestFullScreenA.h"
#include "TestFullScreenB.h"
#include "support/WorldFixture.h"

#include "Vorlag/Ads/VorlagAdManager.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/services/ServicesSystem.h"

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace gametest {

class AdsFixture : public enginetest::WorldFixture {
 protected:
  static constexpr float kFrame = 1.0f / 16.0f;
  static constexpr double kInitLatency = 0.5;
  static constexpr double kLoadLatency = 1.0;
  static constexpr double kShowLatency = 0.25;
  static constexpr double kDisplaySeconds = 5.0;
  static constexpr float kAppOpenBlock = 15.0f;
  static constexpr float kInterBlock = 25.0f;
  // The manager starts the first network in its first frame (at 1/16 s); with
  // network A alone the formats ask for adverts when it has started and have
  // them one load later.
  static constexpr double kStartedAt = kFrame + kInitLatency;
  static constexpr double kLoadedAt = kStartedAt + kLoadLatency;

  // One test network's advertiser and its four formats.
  template <class Advertiser, class AppOpen, class Inter, class Rewarded, class Banner>
  struct Network {
    using AdvertiserType = Advertiser;
    using AppOpenType = AppOpen;
    using InterType = Inter;
    using RewardedType = Rewarded;
    using BannerType = Banner;
    Advertiser* advertiser = nullptr;
    AppOpen* appOpen = nullptr;
    Inter* inter = nullptr;
    Rewarded* rewarded = nullptr;
    Banner* banner = nullptr;
  };
  using NetworkA = Network<TestAdvertiserA, TestAppOpenA, TestInterA, TestRewardedA, TestBannerA>;
  using NetworkB = Network<TestAdvertiserB, TestAppOpenB, TestInterB, TestRewardedB, TestBannerB>;
  struct Selection {
    engine::Ref<game::TAdAppOpen> appOpen;
    engine::Ref<game::TAdInter> interstitial;
    engine::Ref<game::TAdBanner> banner;
    engine::Ref<game::TAdBanner> collapsibleBanner;
    engine::Ref<game::TAdMREC> MRec;
    engine::Ref<game::TAdRewardedVideo> rewardedVideo;
  };
  struct Heard {
    std::string channel;
    game::AdResult result;
  };

  void SetUp() override {
    WorldFixture::SetUp();
    mainThread = std::this_thread::get_id();
    RebuildServices([](engine::ServiceSettings&) {});
    adDisabled = std::make_unique<game::BoolVariable>();
    adRemoved = std::make_unique<game::BoolVariable>();
    adInitializedEvent = std::make_unique<game::GameEvent>();
    adInitializedEvent->AddListener(game::Callback<>([this] { ++adInitializedRaised; }));
    configA = MakeConfig("a");
    configB = MakeConfig("b");
  }

  void TearDown() override {
    engine::Time::SetTimeScale(1.0f);
    WorldFixture::TearDown();
  }

  // A fresh hub from the test settings, changed by `tune`; call before any format talks to it.
  void RebuildServices(const std::function<void(engine::ServiceSettings&)>& tune) {
    engine::ServiceSettings settings;
    Tune(settings.adNetworkA, "sdk-key-a");
    Tune(settings.adNetworkB, "");
    tune(settings);
    services = std::make_shared<engine::Services>(settings);
    engine::ServicesSystem::AttachToCurrentWorld(services);
  }

  static void Tune(engine::AdNetworkSettings& network, const std::string& sdkKey) {
    network.sdkKey = sdkKey;
    network.initialize = {engine::ServiceOutcome::Success, kInitLatency, 0, ""};
    network.adaptiveBannerHeightDp = 50.0;
    for (auto& [format, s] : network.formats) {
      s.fillRate = 1.0;
      s.loadLatencySeconds = kLoadLatency;
      s.showLatencySeconds = kShowLatency;
      s.displaySeconds = kDisplaySeconds;
      s.refreshSeconds = 1000.0;  // out of the way of every test
      s.rewardTiming = engine::RewardTiming::BeforeClose;
    }
  }

  std::unique_ptr<game::SOAdConfig> MakeConfig(const std::string& network) {
    auto config = std::make_unique<game::SOAdConfig>();
    config->appOpenId = network + "-app-open-unit";
    config->bannerId = network + "-banner-unit";
    config->collapsibleBannerId = network + "-collapsible-unit";
    config->mrecId = network + "-mrec-unit";
    config->interstitialId = network + "-inter-unit";
    config->rewardedAdId = network + "-rewarded-unit";
    config->sdkKey = network == "a" ? "sdk-key-a" : "";
    return config;
  }

  // The flags and channels every format and network carries in data.
  template <class T>
  void Link(T* ad, const std::string& name, float blockDuration) {
    ad->adDisabled._variable = adDisabled.get();
    ad->adRemoved._variable = adRemoved.get();
    ad->refBlockDuration = game::FloatReference(blockDuration);
    ad->eventLoadResult = Channel(name + ".load");
    ad->eventShowResult = Channel(name + ".show");
    ad->eventPaidResult = Channel(name + ".paid");
    if constexpr (std::is_base_of_v<game::TAdRewardedVideo, T>) {
      ad->eventReceivedRewardResult = Channel(name + ".reward");
    }
  }
  void LinkFlags(game::TAdvertiser* advertiser) {
    advertiser->adDisabled._variable = adDisabled.get();
    advertiser->adRemoved._variable = adRemoved.get();
  }

  game::AdResultGameEvent* Channel(const std::string& name) {
    auto& slot = channels[name];
    if (!slot) {
      slot = std::make_unique<game::AdResultGameEvent>();
      slot->AddListener(game::Callback<game::AdResult>([this, name](const game::AdResult& result) {
        heard.push_back({name, result});
      }));
    }
    return slot.get();
  }

  template <class T>
  T* AddFormat(const std::string& name, float blockDuration = 0.0f) {
    T* ad = Make(name)->AddComponent<T>();
    Link(ad, name, blockDuration);
    return ad;
  }

  // The network's objects are named after `letter` ("NetworkA", "A.app_open", ...).
  template <class N>
  N MakeNetwork(const std::string& letter, game::SOAdConfig* config) {
    N n;
    n.advertiser = Make("Network" + letter)->AddComponent<typename N::AdvertiserType>();
    n.advertiser->androidConfig = config;
    LinkFlags(n.advertiser);
    n.appOpen = AddFormat<typename N::AppOpenType>(letter + ".app_open", kAppOpenBlock);
    n.inter = AddFormat<typename N::InterType>(letter + ".inter", kInterBlock);
    n.rewarded = AddFormat<typename N::RewardedType>(letter + ".rewarded");
    n.banner = AddFormat<typename N::BannerType>(letter + ".banner");
    n.banner->bannerSize._variable = bannerSize.get();
    n.advertiser->appOpen = n.appOpen;
    n.advertiser->interstitial = n.inter;
    n.advertiser->rewardedVideo = n.rewarded;
    n.advertiser->banner = n.banner;
    return n;
  }
  NetworkA MakeNetworkA() { return MakeNetwork<NetworkA>("A", configA.get()); }
  NetworkB MakeNetworkB() { return MakeNetwork<NetworkB>("B", configB.get()); }

  template <class N>
  static Selection SelectAll(const N& n) {
    return {n.appOpen, n.inter, n.banner, nullptr, nullptr, n.rewarded};
  }

  game::VorlagAdManager* MakeManager(std::vector<engine::Ref<game::TAdvertiser>> advertisers,
                                     const Selection& selection) {
    auto* manager = Make("VorlagAdManager")->AddComponent<game::VorlagAdManager>();
    manager->advertisers = std::move(advertisers);
    manager->appOpen = selection.appOpen;
    manager->interstitial = selection.interstitial;
    manager->banner = selection.banner;
    manager->collapsibleBanner = selection.collapsibleBanner;
    manager->MRec = selection.MRec;
    manager->rewardedVideo = selection.rewardedVideo;
    manager->eventAdInitialized = adInitializedEvent.get();
    return manager;
  }

  // Network A alone, started and with every format loaded.
  NetworkA StartWithNetworkA() {
    NetworkA n = MakeNetworkA();
    MakeManager({n.advertiser}, SelectAll(n));
    RunUntil(kLoadedAt);
    return n;
  }

  void Frames(int count) { Steps(count, kFrame); }
  // Frames until the service clock (and game time, at time scale 1) reads `time`.
  void RunUntil(double time) {
    while (Now() < time - 1e-9) Step(kFrame);
  }
  void RunFor(double seconds) { RunUntil(Now() + seconds); }
  double Now() const { return services->clock.Now(); }

  std::vector<game::AdResult> HeardOn(const std::string& channel) const {
    std::vector<game::AdResult> out;
    for (const auto& h : heard)
      if (h.channel == channel) out.push_back(h.result);
    return out;
  }
  std::vector<engine::AdJournalRecord> JournalOf(const std::string& network, const std::string& action,
                                                 const std::string& format) const {
    std::vector<engine::AdJournalRecord> out;
    for (const auto& r : services->adJournal.Find(network, action))
      if (r.format == format) out.push_back(r);
    return out;
  }

  std::thread::id mainThread;
  std::shared_ptr<engine::Services> services;
  std::unique_ptr<game::BoolVariable> adDisabled;
  std::unique_ptr<game::BoolVariable> adRemoved;
  std::unique_ptr<game::Vector2Variable> bannerSize = std::make_unique<game::Vector2Variable>();
  std::unique_ptr<game::GameEvent> adInitializedEvent;
  int adInitializedRaised = 0;
  std::unique_ptr<game::SOAdConfig> configA;
  std::unique_ptr<game::SOAdConfig> configB;
  std::map<std::string, std::unique_ptr<game::AdResultGameEvent>> channels;
  std::vector<Heard> heard;
};

}  // namespace gametest
