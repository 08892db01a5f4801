/*
 * Drives one banner view of network A, addressed by format and unit id. Init registers a listener
 * and then creates the view through Load; each load answer, good or bad, publishes the banner's
 * height and reports the result. Removal destroys the view and OnDestroy drops the listener.
 */
#include "TestBannerA.h"

#include "TestNetworkAccess.h"

namespace gametest {
namespace {
constexpr engine::AdFormat kFormat = engine::AdFormat::Banner;
}

void TestBannerA::Init(const std::string& adUnitId) {
  if (AdsOff()) return;
  _adUnitId = adUnitId;
  if (adUnitId.empty()) return;
  engine::Services* hub = ServicesHub("TestBannerA");
  if (!hub) return;
  const engine::Ref<TestBannerA> self(this);
  engine::NetworkAListener listener;
  listener.onLoaded = [self](const std::string& unit, const engine::NetworkAAdInfo& info) {
    if (auto* ad = self.Get()) {
      ad->PublishSize();
      ad->ReportLoadSucceeded(unit, info.networkName);
    }
  };
  // No retry of its own: the view refreshes by itself. Every failure is reported.
  listener.onLoadFailed = [self](const std::string& unit, const engine::NetworkAErrorInfo& error) {
    if (auto* ad = self.Get()) {
      ad->PublishSize();
      ad->ReportLoadFailedWithoutRetry(unit, engine::NetworkAErrorCodeName(error.code), error.message);
    }
  };
  listener.onRevenuePaid = [self](const std::string&, const engine::NetworkAAdInfo& info) {
    if (auto* ad = self.Get()) ad->OnAdPaid(static_cast<float>(info.revenue), info.networkName);
  };
  // Registered before Load so that the first answer finds a listener.
  listener_ = hub->adNetworkA.AddListener(kFormat, std::move(listener));
  Load();
}

void TestBannerA::Load() {
  if (AdsOff()) return;
  engine::Services* hub = ServicesHub("TestBannerA");
  if (!hub) return;
  // The cast carries the number over unchanged, so both position enums must keep matching values.
  hub->adNetworkA.CreateView(kFormat, _adUnitId, static_cast<engine::NetworkAViewPosition>(position));
  hub->adNetworkA.SetViewBackgroundColor(kFormat, _adUnitId, engine::NetworkAColor{0.0f, 0.0f, 0.0f, 1.0f});
  hub->adNetworkA.StartViewAutoRefresh(kFormat, _adUnitId);
}

// Ready means the network has started; no loaded advert is required.
bool TestBannerA::IsReady() const {
  engine::Services* hub = engine::ServicesSystem::Get();
  return !AdsOff() && hub && hub->adNetworkA.IsInitialized();
}

void TestBannerA::ShowView() {
  if (engine::Services* hub = ServicesHub("TestBannerA")) hub->adNetworkA.ShowView(kFormat, _adUnitId);
}

void TestBannerA::HideView() {
  if (engine::Services* hub = ServicesHub("TestBannerA")) hub->adNetworkA.HideView(kFormat, _adUnitId);
}

void TestBannerA::OnAdRemoved() {
  if (!adRemoved.Value()) return;
  // The wish is dropped even without a unit id; only the view and size need one.
  _isUsed = false;
  if (!HasUnitId()) return;
  if (engine::Services* hub = ServicesHub("TestBannerA")) hub->adNetworkA.DestroyView(kFormat, _adUnitId);
  bannerSize.Value(engine::Vector2(0.0f, 0.0f));
}

void TestBannerA::PublishSize() {
  engine::Services* hub = engine::ServicesSystem::Get();
  if (!hub) return;
  const float height = hub->adNetworkA.AdaptiveBannerHeight(-1.0f);
  // Converts dp to pixels: 50 dp at 480 dpi gives 150.
  bannerSize.Value(engine::Vector2(0.0f, height * hub->screen.Dpi() / 160.0f));
}

void TestBannerA::OnDestroy() {
  // Zero means Init never registered a listener.
  if (listener_ == 0) return;
  if (engine::Services* hub = engine::ServicesSystem::Get()) hub->adNetworkA.RemoveListener(listener_);
}

}  // namespace gametest
