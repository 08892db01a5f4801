/*
 * Starts network A and, once it answers, continues the manager's start chain. Init only sends the
 * request; the completion calls NotifyInitCompleted. InitAds then pairs each format this network
 * owns with the selected one and its unit id.
 */
#include "TestAdvertiserA.h"

#include "TestNetworkAccess.h"

namespace gametest {

void TestAdvertiserA::Init() {
  if (adDisabled.Value()) return;
  game::SOAdConfig* cfg = config();
  engine::Services* hub = ServicesHub("TestAdvertiserA");
  if (!cfg || !hub) return;
  // The answer comes after Init has returned, when this component may be destroyed; the Ref then
  // yields null and the completion is dropped.
  const engine::Ref<TestAdvertiserA> self(this);
  hub->adNetworkA.Initialize(cfg->sdkKey, [self](const engine::AdInitResult&) {
    if (auto* advertiser = self.Get()) advertiser->NotifyInitCompleted();
  });
}

void TestAdvertiserA::InitAds(const engine::Ref<game::TAdAppOpen>& selectedAppOpen,
                              const engine::Ref<game::TAdInter>& selectedInterstitial,
                              const engine::Ref<game::TAdBanner>& selectedBanner,
                              const engine::Ref<game::TAdBanner>& /*selectedCollapsibleBanner*/,
                              const engine::Ref<game::TAdMREC>& selectedMRec,
                              const engine::Ref<game::TAdRewardedVideo>& selectedRewardedVideo) {
  game::SOAdConfig* cfg = config();
  if (!cfg) return;
  // Selection is per slot, so another network may serve the banner while this one serves the rest.
  InitIfSelected(appOpen, selectedAppOpen, cfg->appOpenId);
  InitIfSelected(interstitial, selectedInterstitial, cfg->interstitialId);
  InitIfSelected(banner, selectedBanner, cfg->bannerId);
  InitIfSelected(MRec, selectedMRec, cfg->mrecId);
  InitIfSelected(rewardedVideo, selectedRewardedVideo, cfg->rewardedAdId);
}

}  // namespace gametest
