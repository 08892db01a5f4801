#pragma once
// Ad network A as the game's adapters call it. Adverts are addressed by unit id;
// the network holds the loaded adverts. Every callback is delivered on the main
// thread (from ServiceClock::Advance), so handlers may touch game state directly.
// Calls return at once; an argument the network cannot take (empty unit id, a
// position outside the nine anchors, a format this call does not serve) is
// refused in the returned result and nothing follows. Every other outcome comes
// through the listeners.

#include "engine/services/AdNetworkATypes.h"
#include "engine/services/AdTypes.h"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class IAdNetworkA {
 public:
  using ListenerId = uint64_t;
  virtual ~IAdNetworkA() = default;

  // Starts the network with the app's SDK key; `onComplete` runs once with the outcome.
  virtual AdCallResult Initialize(const std::string& sdkKey, std::function<void(const AdInitResult&)> onComplete) = 0;
  virtual bool IsInitialized() const = 0;

  // Callbacks of one format, shared by every unit of that format.
  virtual ListenerId AddListener(AdFormat format, NetworkAListener listener) = 0;
  virtual void RemoveListener(ListenerId id) = 0;

  // App-open, interstitial and rewarded.
  virtual AdCallResult Load(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unitId) const = 0;
  virtual AdCallResult Show(AdFormat format, const std::string& unitId, const std::string& placement) = 0;

  // Banners and medium rectangles: a view per unit, made once, loading at once.
  virtual AdCallResult CreateView(AdFormat format, const std::string& unitId, NetworkAViewPosition position) = 0;
  virtual AdCallResult SetViewBackgroundColor(AdFormat format, const std::string& unitId, NetworkAColor color) = 0;
  virtual AdCallResult StartViewAutoRefresh(AdFormat format, const std::string& unitId) = 0;
  virtual AdCallResult StopViewAutoRefresh(AdFormat format, const std::string& unitId) = 0;
  virtual AdCallResult ShowView(AdFormat format, const std::string& unitId) = 0;
  virtual AdCallResult HideView(AdFormat format, const std::string& unitId) = 0;
  virtual AdCallResult DestroyView(AdFormat format, const std::string& unitId) = 0;
  virtual bool IsViewVisible(AdFormat format, const std::string& unitId) const = 0;

  // Height in dp of an adaptive banner of `widthDp` (-1: the full screen width).
  virtual float AdaptiveBannerHeight(float widthDp) const = 0;
};

}  // namespace engine
