/*
 * Starts network B and hands each selected format its unit id. The completion crosses threads: the
 * worker records its thread id and posts to the dispatcher, and the posted work calls
 * NotifyInitCompleted on the main thread.
 */
#include "TestAdvertiserB.h"

#include "TestNetworkAccess.h"

namespace gametest {

void TestAdvertiserB::Init() {
  if (adDisabled.Value()) return;
  engine::Services* hub = ServicesHub("TestAdvertiserB");
  if (!hub) return;
  const engine::Ref<TestAdvertiserB> self(this);
  // Copying the shared pointer lets the worker write the id without touching the component, which
  // may be gone by then.
  std::shared_ptr<std::thread::id> seenOn = completionThread;
  engine::MainThreadDispatcher* dispatcher = &hub->dispatcher;
  // The status is not looked at: any completion continues the chain.
  hub->adNetworkB.Initialize([self, seenOn, dispatcher](const engine::AdInitResult&) {
    *seenOn = std::this_thread::get_id();
    // The Ref is resolved inside the posted work, so the component is looked up on the main thread
    // only, at the moment it is used.
    dispatcher->Post([self] {
      if (auto* advertiser = self.Get()) advertiser->NotifyInitCompleted();
    });
  });
}

void TestAdvertiserB::InitAds(const engine::Ref<game::TAdAppOpen>& selectedAppOpen,
                              const engine::Ref<game::TAdInter>& selectedInterstitial,
                              const engine::Ref<game::TAdBanner>& selectedBanner,
                              const engine::Ref<game::TAdBanner>& selectedCollapsibleBanner,
                              const engine::Ref<game::TAdMREC>& /*selectedMRec*/,
                              const engine::Ref<game::TAdRewardedVideo>& selectedRewardedVideo) {
  game::SOAdConfig* cfg = config();
  if (!cfg) return;
  InitIfSelected(appOpen, selectedAppOpen, cfg->appOpenId);
  InitIfSelected(interstitial, selectedInterstitial, cfg->interstitialId);
  InitIfSelected(banner, selectedBanner, cfg->bannerId);
  InitIfSelected(collapsibleBanner, selectedCollapsibleBanner, cfg->collapsibleBannerId);
  InitIfSelected(rewardedVideo, selectedRewardedVideo, cfg->rewardedAdId);
}

}  // namespace gametest
