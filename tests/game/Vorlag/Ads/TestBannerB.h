#pragma once
// Banner adapter over stand-in network B: the view is a handle the adapter
// owns and rebuilds on every load (at Init, on each retry and each time a
// full-screen format brings the banner back). `_loading` keeps a second load
// from starting while one is in flight. Callbacks are re-posted to the main thread.

#include "Vorlag/Ads/TAdBanner.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/services/AdNetworkBTypes.h"

#include <optional>

namespace gametest {

class TestBannerB : public game::TAdBanner {
 public:
  game::Vector2Reference bannerSize;
  game::BannerPosition position = game::BannerPosition::TopCenter;
  bool _loading = false;

  game::AdvertiserType _advertiserType() const override { return game::AdvertiserType::Admob; }
  void Init(const std::string& adUnitId) override;
  void Load() override;
  bool IsReady() const override;
  void ShowByOther() override;
  void OnAdRemoved() override;
  void OnDestroy() override;

  engine::NetworkBViewId View() const { return _bannerView; }
  // The network's anchor of a position; none for the two the network lacks.
  static std::optional<engine::NetworkBAdPosition> ConvertBannerPosition(game::BannerPosition position);

 protected:
  void ShowView() override;
  void HideView() override;

 private:
  void OnLoadedOnMain();
  void OnLoadFailedOnMain(const engine::NetworkBError& error);
  void PublishSize();

  engine::NetworkBViewId _bannerView;
};

}  // namespace gametest
