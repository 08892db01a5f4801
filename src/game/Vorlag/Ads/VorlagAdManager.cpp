#include "Vorlag/Ads/VorlagAdManager.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void VorlagAdManager::Start() {
  // A later copy destroys itself at creation but may still reach its first
  // frame before the sweep: only the surviving instance wires and starts.
  if (TryGetInstance() != this) return;
  if (_initialized) return;
  _initialized = true;
  WireFormats();
  StartNetworks();
}

void VorlagAdManager::WireFormats() {
  // Every full-screen show hides the banner and the medium rectangle, brings
  // them back afterwards, and blocks the app-open and interstitial formats.
  auto wire = [this](TAd* fullScreen, const char* field) {
    if (!fullScreen) {
      engine::Log::Warning("{}: '{}' is not set; it is left out of the format wiring", GetGameObject().GetName(),
                           field);
      return;
    }
    fullScreen->HideListOnShow.push_back(banner);
    fullScreen->HideListOnShow.push_back(MRec);
    fullScreen->ShowAgainListOnHide.push_back(banner);
    fullScreen->ShowAgainListOnHide.push_back(MRec);
    fullScreen->BlockListOnShow.push_back(appOpen);
    fullScreen->BlockListOnShow.push_back(interstitial);
  };
  wire(appOpen.Get(), "appOpen");
  wire(interstitial.Get(), "interstitial");
  wire(rewardedVideo.Get(), "rewardedVideo");
}

void VorlagAdManager::StartNetworks() {
  std::vector<engine::Ref<TAdvertiser>> chain;
  for (size_t i = 0; i < advertisers.size(); ++i) {
    if (advertisers[i]) {
      chain.push_back(advertisers[i]);
    } else {
      engine::Log::Warning("{}: advertisers[{}] is empty and is skipped", GetGameObject().GetName(), i);
    }
  }
  if (chain.empty()) return;  // nothing starts; ads stay uninitialised
  const engine::Ref<VorlagAdManager> self(this);
  for (size_t i = 0; i < chain.size(); ++i) {
    if (i + 1 < chain.size()) {
      const engine::Ref<TAdvertiser> next = chain[i + 1];
      chain[i]->actionInitCompleted.AddListener([next] {
        if (TAdvertiser* advertiser = next.Get()) advertiser->Init();
      });
    } else {
      chain[i]->actionInitCompleted.AddListener([self] {
        if (VorlagAdManager* manager = self.Get()) manager->InitComplete();
      });
    }
  }
  chain.front()->Init();
}

void VorlagAdManager::InitComplete() {
  // A network that reports its start twice must not initialise the formats twice.
  if (_adInitialized) return;
  _adInitialized = true;
  if (GameEvent* initialized = eventAdInitialized.Get()) initialized->Raise();
  for (const auto& entry : advertisers) {
    if (TAdvertiser* advertiser = entry.Get()) {
      advertiser->InitAds(appOpen, interstitial, banner, collapsibleBanner, MRec, rewardedVideo);
    }
  }
}

void VorlagAdManager::Describe(engine::TypeBuilder<VorlagAdManager>& type) {
  type.Field("AutoUnparentOnCreate", &VorlagAdManager::AutoUnparentOnCreate)
      .Field("advertisers", &VorlagAdManager::advertisers)
      .Field("appOpen", &VorlagAdManager::appOpen)
      .Field("interstitial", &VorlagAdManager::interstitial)
      .Field("banner", &VorlagAdManager::banner)
      .Field("collapsibleBanner", &VorlagAdManager::collapsibleBanner)
      .Field("MRec", &VorlagAdManager::MRec)
      .Field("rewardedVideo", &VorlagAdManager::rewardedVideo)
      .Field("eventAdInitialized", &VorlagAdManager::eventAdInitialized);
}

}  // namespace game
