#pragma once
// Test network over stand-in network B: its start completes on the network's
// worker thread, so the completion is re-posted to the main thread before the
// start chain continues. Serves the collapsible banner slot, never the medium rectangle.

#include "Vorlag/Ads/TAdvertiser.h"

#include <memory>
#include <thread>

namespace gametest {

class TestAdvertiserB : public game::TAdvertiser {
 public:
  void Init() override;
  void InitAds(const engine::Ref<game::TAdAppOpen>& selectedAppOpen,
               const engine::Ref<game::TAdInter>& selectedInterstitial,
               const engine::Ref<game::TAdBanner>& selectedBanner,
               const engine::Ref<game::TAdBanner>& selectedCollapsibleBanner,
               const engine::Ref<game::TAdMREC>& selectedMRec,
               const engine::Ref<game::TAdRewardedVideo>& selectedRewardedVideo) override;

  // The thread the network's completion ran on (written there while the main thread waits).
  std::shared_ptr<std::thread::id> completionThread = std::make_shared<std::thread::id>();
};

}  // namespace gametest
