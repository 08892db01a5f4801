/*
 * Keeps one banner view on the network and turns its callbacks into a published size and load
 * reports. Load creates the view, attaches the listener, sets the visibility and only then asks
 * for the advert; the callbacks post their work, which ends in OnLoadedOnMain, OnLoadFailedOnMain
 * or OnAdPaid. `_bannerView` and `_loading` are the state these steps share: with an unset view,
 * showing, hiding and destroying do nothing, and the posted results clear `_loading`.
 */
#include "TestBannerB.h"

#include "TestNetworkAccess.h"

namespace gametest {

std::optional<engine::NetworkBAdPosition> TestBannerB::ConvertBannerPosition(game::BannerPosition value) {
  using P = engine::NetworkBAdPosition;
  switch (value) {
    case game::BannerPosition::TopLeft:
      return P::TopLeft;
    case game::BannerPosition::TopCenter:
      return P::Top;
    case game::BannerPosition::TopRight:
      return P::TopRight;
    case game::BannerPosition::Centered:
      return P::Center;
    case game::BannerPosition::BottomLeft:
      return P::BottomLeft;
    case game::BannerPosition::BottomCenter:
      return P::Bottom;
    case game::BannerPosition::BottomRight:
      return P::BottomRight;
    // These two leave the switch for the empty result. There is no default label, so a compiler
    // that checks enum switches can point out a position added later.
    case game::BannerPosition::CenterLeft:
    case game::BannerPosition::CenterRight:
      break;
  }
  return std::nullopt;
}

void TestBannerB::Init(const std::string& adUnitId) {
  if (AdsOff()) return;
  _adUnitId = adUnitId;
  if (adUnitId.empty()) return;
  Load();
}

void TestBannerB::Load() {
  if (AdsOff() || _loading) return;
  engine::Services* hub = ServicesHub("TestBannerB");
  if (!hub) return;
  _loading = true;
  // The old view goes before its handle is cleared, because nothing else here could name it
  // afterwards.
  if (_bannerView.IsSet()) hub->adNetworkB.DestroyBanner(_bannerView);
  _bannerView = {};
  const auto anchor = ConvertBannerPosition(position);
  if (!anchor) {
    // Stays loading: this banner cannot be placed, so it never loads again.
    engine::Log::Error("{}: banner position {} is not one the network can take", GetGameObject().GetName(),
                       static_cast<int>(position));
    return;
  }
  const engine::NetworkBAdSize size = hub->adNetworkB.AnchoredAdaptiveBannerSize(engine::NetworkBAdSize::kFullWidth);
  _bannerView = hub->adNetworkB.CreateBannerView(_adUnitId, size, *anchor).view;
  // A Ref instead of a bare `this`: a callback can run after the component is gone, and Get() then
  // yields null, so the result is dropped.
  const engine::Ref<TestBannerB> self(this);
  engine::MainThreadDispatcher* dispatcher = &hub->dispatcher;
  engine::NetworkBBannerListener listener;
  listener.onLoaded = [self, dispatcher] {
    dispatcher->Post([self] {
      if (auto* ad = self.Get()) ad->OnLoadedOnMain();
    });
  };
  listener.onLoadFailed = [self, dispatcher](const engine::NetworkBError& error) {
    dispatcher->Post([self, error] {
      if (auto* ad = self.Get()) ad->OnLoadFailedOnMain(error);
    });
  };
  listener.onPaid = [self, dispatcher](const engine::NetworkBAdValue& value) {
    dispatcher->Post([self, value] {
      // Micros become whole currency units: 2,500,000 is reported as 2.5.
      if (auto* ad = self.Get()) ad->OnAdPaid(static_cast<float>(value.valueMicros) / 1000000.0f, kNetworkBName);
    });
  };
  hub->adNetworkB.SetBannerListener(_bannerView, std::move(listener));
  // The new view replaces one whose visibility is lost, so it is set again from `_isUsed` before
  // the load begins.
  if (_isUsed) {
    hub->adNetworkB.ShowBanner(_bannerView);
  } else {
    hub->adNetworkB.HideBanner(_bannerView);
  }
  hub->adNetworkB.LoadBanner(_bannerView, engine::NetworkBRequest{});
}

// Tells only whether ads are on. It looks at neither the view nor `_loading`, so it can be true
// before any advert has arrived.
bool TestBannerB::IsReady() const { return !AdsOff(); }

void TestBannerB::ShowView() {
  if (!_bannerView.IsSet()) return;
  if (engine::Services* hub = ServicesHub("TestBannerB")) hub->adNetworkB.ShowBanner(_bannerView);
}

void TestBannerB::HideView() {
  if (!_bannerView.IsSet()) return;
  if (engine::Services* hub = ServicesHub("TestBannerB")) hub->adNetworkB.HideBanner(_bannerView);
}

void TestBannerB::ShowByOther() {
  if (!_isUsed || !HasUnitId()) return;
  Load();  // a fresh view, unless one is loading
  ShowView();
}

void TestBannerB::OnAdRemoved() {
  if (!adRemoved.Value()) return;
  // Cleared before the unit id is checked, so ShowByOther stops at its first line until the banner
  // is put to use again.
  _isUsed = false;
  if (!HasUnitId()) return;
  if (_bannerView.IsSet()) {
    if (engine::Services* hub = ServicesHub("TestBannerB")) hub->adNetworkB.DestroyBanner(_bannerView);
  }
  _bannerView = {};
  bannerSize.Value(engine::Vector2(0.0f, 0.0f));
}

void TestBannerB::OnDestroy() {
  if (!_bannerView.IsSet()) return;
  // Asks for the hub directly, so a hub that is already gone at teardown passes without
  // ServicesHub's warning.
  if (engine::Services* hub = engine::ServicesSystem::Get()) hub->adNetworkB.DestroyBanner(_bannerView);
}

void TestBannerB::PublishSize() {
  engine::Services* hub = engine::ServicesSystem::Get();
  if (!hub || !_bannerView.IsSet()) {
    bannerSize.Value(engine::Vector2(0.0f, 0.0f));
    return;
  }
  bannerSize.Value(
      engine::Vector2(hub->adNetworkB.BannerWidthPixels(_bannerView), hub->adNetworkB.BannerHeightPixels(_bannerView)));
}

void TestBannerB::OnLoadedOnMain() {
  _loading = false;
  PublishSize();
  ReportLoadSucceeded(_adUnitId, kNetworkBName);
}

void TestBannerB::OnLoadFailedOnMain(const engine::NetworkBError& error) {
  // Must be cleared before a retry can work, since Load returns at once while it is set.
  _loading = false;
  if (!ScheduleRetry()) return;
  PublishSize();
  ReportLoadFailedWithoutRetry(_adUnitId, std::to_string(error.code), error.message);
}

}  // namespace gametest
