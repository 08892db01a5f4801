#pragma once
// Test network over stand-in network A: starts it with the configuration's SDK
// key and continues the start chain where the network calls back (on the main
// thread), then initialises its selected formats.

#include "Vorlag/Ads/TAdvertiser.h"

namespace gametest {

class TestAdvertiserA : public game::TAdvertiser {
 public:
  void Init() override;
  void InitAds(const engine::Ref<game::TAdAppOpen>& selectedAppOpen,
               const engine::Ref<game::TAdInter>& selectedInterstitial,
               const engine::Ref<game::TAdBanner>& selectedBanner,
               const engine::Ref<game::TAdBanner>& selectedCollapsibleBanner,
               const engine::Ref<game::TAdMREC>& selectedMRec,
               const engine::Ref<game::TAdRewardedVideo>& selectedRewardedVideo) override;
};

}  // namespace gametest
