#pragma once
// One ad network: starts it, then hands the formats it serves their unit ids.
// The ad manager chains the networks through `actionInitCompleted`: each one
// starts the next when it has started, and the last one completes the chain.

#include "Vorlag/Ads/SOAdConfig.h"
#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/TAdBanner.h"
#include "Vorlag/Ads/TAdInter.h"
#include "Vorlag/Ads/TAdMREC.h"
#include "Vorlag/Ads/TAdRewardedVideo.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class TAdvertiser : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TAdvertiser>& type);
  engine::Ref<SOAdConfig> androidConfig;
  engine::Ref<SOAdConfig> iosConfig;  // kept for the data; the game runs on one platform
  BoolReference adRemoved;
  BoolReference adDisabled;
  engine::Ref<TAdAppOpen> appOpen;
  engine::Ref<TAdInter> interstitial;
  engine::Ref<TAdBanner> banner;
  engine::Ref<TAdBanner> collapsibleBanner;
  engine::Ref<TAdRewardedVideo> rewardedVideo;
  engine::Ref<TAdMREC> MRec;
  // Run once the network reports that it has started.
  engine::Event<> actionInitCompleted;

  // The configuration in use (`androidConfig`); null when none is set.
  SOAdConfig* config() const { return androidConfig.Get(); }

  // Starts the network, unless ads are disabled (then nothing at all happens).
  virtual void Init() = 0;
  // Initialises the formats of this network that are the selected ones.
  virtual void InitAds(const engine::Ref<TAdAppOpen>& selectedAppOpen,
                       const engine::Ref<TAdInter>& selectedInterstitial, const engine::Ref<TAdBanner>& selectedBanner,
                       const engine::Ref<TAdBanner>& selectedCollapsibleBanner,
                       const engine::Ref<TAdMREC>& selectedMRec,
                       const engine::Ref<TAdRewardedVideo>& selectedRewardedVideo) = 0;

 protected:
  // Calls own->Init(unitId) when `own` is set and is the selected adapter.
  template <class T>
  static void InitIfSelected(const engine::Ref<T>& own, const engine::Ref<T>& selected, const std::string& unitId) {
    T* adapter = own.Get();
    if (adapter && selected == own) adapter->Init(unitId);
  }
  // Runs `actionInitCompleted`, on the main thread.
  void NotifyInitCompleted() { actionInitCompleted.Invoke(); }
};

}  // namespace game
