#pragma once
// Deterministic stand-in for ad network B. Decisions and latencies work as for
// network A (ServiceClock, per-format AdNetworkSettings), but every callback is
// invoked on the stand-in's own worker thread, as the real network does: the
// clock hands the callback to the worker and waits until it has returned. So
// a handler really runs off the main thread and must re-post its work through
// the MainThreadDispatcher, while runs stay reproducible.

#include "engine/services/AdFormatBehaviour.h"
#include "engine/services/AdRequestJournal.h"
#include "engine/services/CallbackWorker.h"
#include "engine/services/IAdNetworkB.h"
#include "engine/services/ScreenMetrics.h"
#include "engine/services/ServiceClock.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

class StandInAdNetworkB final : public IAdNetworkB {
 public:
  StandInAdNetworkB(ServiceClock& clock, const ScreenMetrics& screen, AdRequestJournal& journal,
                    const AdNetworkSettings& settings);
  ~StandInAdNetworkB() override;
  StandInAdNetworkB(const StandInAdNetworkB&) = delete;
  StandInAdNetworkB& operator=(const StandInAdNetworkB&) = delete;

  AdCallResult Initialize(std::function<void(const AdInitResult&)> onComplete) override;
  bool IsInitialized() const override;
  AdCallResult LoadFullScreen(AdFormat format, const std::string& unitId, const NetworkBRequest& request,
                              LoadCompletion onComplete) override;
  AdCallResult SetFullScreenListener(NetworkBAdId ad, NetworkBFullScreenListener listener) override;
  bool CanShow(NetworkBAdId ad) const override;
  AdCallResult Show(NetworkBAdId ad, std::function<void(const NetworkBReward&)> onReward) override;
  void Destroy(NetworkBAdId ad) override;
  NetworkBAdSize AnchoredAdaptiveBannerSize(int widthDp) const override;
  NetworkBViewResult CreateBannerView(const std::string& unitId, NetworkBAdSize size,
                                      NetworkBAdPosition position) override;
  AdCallResult SetBannerListener(NetworkBViewId view, NetworkBBannerListener listener) override;
  AdCallResult LoadBanner(NetworkBViewId view, const NetworkBRequest& request) override;
  AdCallResult ShowBanner(NetworkBViewId view) override;
  AdCallResult HideBanner(NetworkBViewId view) override;
  void DestroyBanner(NetworkBViewId view) override;
  float BannerWidthPixels(NetworkBViewId view) const override;
  float BannerHeightPixels(NetworkBViewId view) const override;

  // Tuning of a served format (null otherwise). Main thread.
  AdFormatBehaviour* Behaviour(AdFormat format);
  ServiceResponseSettings& InitializeSettings() { return settings_.initialize; }
  std::thread::id CallbackThreadId() const { return worker_.ThreadId(); }
  bool IsBannerVisible(NetworkBViewId view) const;
  size_t LiveAdvertCount() const;
  size_t LiveViewCount() const;

 private:
  struct Advert {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    bool used = false;  // shown once; an advert object serves one impression
    NetworkBFullScreenListener listener;
  };
  struct View {
    std::string unitId;
    NetworkBAdSize size;
    NetworkBAdPosition position = NetworkBAdPosition::Top;
    NetworkBBannerListener listener;
    bool visible = false;
    bool loaded = false;
    bool collapsible = false;  // of the loaded creative
    bool impressionPaid = false;
    uint64_t creative = 0;
    uint64_t request = 0;
  };

  AdCallResult Refuse(AdCallStatus status, const std::string& message) const;
  AdFormatBehaviour::Decision DecideLoad(AdFormat format);
  NetworkBAdValue Value(const AdFormatSettings& settings) const;
  // Main thread, no lock held: runs `callback` on the worker and waits for it.
  void Deliver(const std::function<void()>& callback);
  void ScheduleImpression(uint64_t viewId);  // lock held
  // Main thread, no lock held: the revenue of one impression, then its click when the format clicks through.
  void PayForImpression(AdFormat format, const std::string& unitId, const AdFormatSettings& settings,
                        const std::function<void(const NetworkBAdValue&)>& onPaid,
                        const std::function<void()>& onClicked);
  AdCallResult SetBannerVisible(NetworkBViewId view, bool visible);

  ServiceClock& clock_;
  const ScreenMetrics& screen_;
  AdRequestJournal& journal_;
  AdNetworkSettings settings_;
  std::array<std::unique_ptr<AdFormatBehaviour>, kAdFormatCount> behaviours_;

  mutable std::mutex mutex_;
  std::map<uint64_t, Advert> adverts_;
  std::map<uint64_t, View> views_;
  uint64_t nextHandle_ = 1;
  uint64_t nextRequest_ = 1;
  bool initializing_ = false;
  bool initialized_ = false;
  bool fullScreenShowing_ = false;

  CallbackWorker worker_;  // last: joined first, while the state above still lives
};

}  // namespace engine
