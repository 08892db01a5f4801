#pragma once
// The one entry to adverts. Holds the networks in start order and the selected
// adapter of each format, wires the formats to each other before the first
// frame, starts the networks one after another, then reports that ads are
// initialised and hands every selected adapter its unit id.
//
// Game code reaches a format as a field of the instance:
//   VorlagAdManager::Instance()->interstitial->Show("interstitial", onShowed);

#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/TAdBanner.h"
#include "Vorlag/Ads/TAdInter.h"
#include "Vorlag/Ads/TAdMREC.h"
#include "Vorlag/Ads/TAdRewardedVideo.h"
#include "Vorlag/Ads/TAdvertiser.h"
#include "Vorlag/Common/PersistentSingleton.h"
#include "Vorlag/Events/GameEventBase.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <vector>

namespace game {

class VorlagAdManager : public PersistentSingleton<VorlagAdManager> {
 public:
  static void Describe(engine::TypeBuilder<VorlagAdManager>& type);
  std::vector<engine::Ref<TAdvertiser>> advertisers;
  engine::Ref<TAdAppOpen> appOpen;
  engine::Ref<TAdInter> interstitial;
  engine::Ref<TAdBanner> banner;
  engine::Ref<TAdBanner> collapsibleBanner;
  engine::Ref<TAdMREC> MRec;
  engine::Ref<TAdRewardedVideo> rewardedVideo;
  bool _adInitialized = false;
  engine::Ref<GameEvent> eventAdInitialized;

  // True once every network has started; never goes back.
  bool AdInitialized() const { return _adInitialized; }

  void Start() override;
  // Run by the last network's completion: ads are initialised, listeners of
  // `eventAdInitialized` hear it, then each network initialises its formats.
  void InitComplete();

 private:
  void WireFormats();
  void StartNetworks();

  bool _initialized = false;
};

}  // namespace game
