#pragma once
// Ad network B as the game's adapters call it. Loaded adverts and banner views
// are held by the game as handles. Callbacks arrive on a worker thread of the
// network, never on the main thread: a handler must only pack its arguments and
// post the work to the MainThreadDispatcher, which runs it during the next frame.
// Calls themselves are made on the main thread and return at once; an argument
// the network cannot take (empty unit id, a position outside the seven anchors,
// an unknown handle) is refused in the result and no callback follows.

#include "engine/services/AdNetworkBTypes.h"
#include "engine/services/AdTypes.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

class IAdNetworkB {
 public:
  virtual ~IAdNetworkB() = default;

  using LoadCompletion = std::function<void(NetworkBAdId ad, const std::optional<NetworkBError>& error)>;

  // `onComplete` runs once, on the worker thread, whatever the outcome.
  virtual AdCallResult Initialize(std::function<void(const AdInitResult&)> onComplete) = 0;
  virtual bool IsInitialized() const = 0;

  // App-open, interstitial and rewarded. The completion receives a set handle on
  // fill, or an unset handle and the error.
  virtual AdCallResult LoadFullScreen(AdFormat format, const std::string& unitId, const NetworkBRequest& request,
                                      LoadCompletion onComplete) = 0;
  virtual AdCallResult SetFullScreenListener(NetworkBAdId ad, NetworkBFullScreenListener listener) = 0;
  virtual bool CanShow(NetworkBAdId ad) const = 0;
  // `onReward` (rewarded adverts) runs when the user has earned the reward.
  virtual AdCallResult Show(NetworkBAdId ad, std::function<void(const NetworkBReward&)> onReward) = 0;
  virtual void Destroy(NetworkBAdId ad) = 0;

  // Banner views (plain and collapsible: a request with the extra "collapsible"
  // = "top" or "bottom" makes a collapsible creative).
  virtual NetworkBAdSize AnchoredAdaptiveBannerSize(int widthDp) const = 0;
  virtual NetworkBViewResult CreateBannerView(const std::string& unitId, NetworkBAdSize size,
                                              NetworkBAdPosition position) = 0;
  virtual AdCallResult SetBannerListener(NetworkBViewId view, NetworkBBannerListener listener) = 0;
  virtual AdCallResult LoadBanner(NetworkBViewId view, const NetworkBRequest& request) = 0;
  virtual AdCallResult ShowBanner(NetworkBViewId view) = 0;
  virtual AdCallResult HideBanner(NetworkBViewId view) = 0;
  virtual void DestroyBanner(NetworkBViewId view) = 0;
  virtual float BannerWidthPixels(NetworkBViewId view) const = 0;
  virtual float BannerHeightPixels(NetworkBViewId view) const = 0;
};

}  // namespace engine
