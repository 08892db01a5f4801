#pragma once
// The rewarded format: a full-screen advert whose viewer earns a reward. The
// reward is reported apart from the closing result, before or after it, as the
// network delivers it.

#include "Vorlag/Ads/TAd.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TAdRewardedVideo : public TAd {
 public:
  static void Describe(engine::TypeBuilder<TAdRewardedVideo>& type);
  ShowCallback _actionReceivedReward;
  engine::Ref<AdResultGameEvent> eventReceivedRewardResult;

  const char* _adFormat() const override { return "rewarded"; }

  // The result rules of TAdAppOpen::Show; `onReceivedReward` hears the earned
  // reward. A refused show leaves its reward callback stored until the next
  // show replaces it, so a reward of an advert still on screen reaches it.
  virtual void Show(const std::string& placement, ShowCallback onShowed, ShowCallback onReceivedReward);

 protected:
  virtual void ShowOnNetwork() = 0;
  // The network reports the reward earned for the advert on screen.
  void ReportRewardEarned(const std::string& unitId, const std::string& networkName);
};

}  // namespace game
