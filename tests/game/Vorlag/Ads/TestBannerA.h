#pragma once
// Banner adapter over stand-in network A: the view is made once at Init, keeps
// refreshing by itself, and only changes its visibility afterwards. It
// publishes the banner's height for the layout, also when a load fails.

#include "Vorlag/Ads/TAdBanner.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/services/IAdNetworkA.h"

namespace gametest {

class TestBannerA : public game::TAdBanner {
 public:
  game::Vector2Reference bannerSize;
  game::BannerPosition position = game::BannerPosition::TopCenter;

  game::AdvertiserType _advertiserType() const override { return game::AdvertiserType::Applovin; }
  void Init(const std::string& adUnitId) override;
  void Load() override;
  bool IsReady() const override;
  void OnAdRemoved() override;
  void OnDestroy() override;

 protected:
  void ShowView() override;
  void HideView() override;

 private:
  void PublishSize();

  engine::IAdNetworkA::ListenerId listener_ = 0;
};

}  // namespace gametest
