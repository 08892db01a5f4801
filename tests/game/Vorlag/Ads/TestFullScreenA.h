/*
 * Serves one full-screen format for one unit id by passing load, show and readiness calls to the
 * network. Init stores the id, adds a listener and then loads, so the first result already has a
 * receiver; the listener turns each network callback into a call on the base class. Load and
 * IsReady ask Off first, and its answer depends on the kind of base. OnDestroy hands the listener
 * back by the id that Init kept.
 */
#pragma once
// App-open, interstitial and rewarded adapters over stand-in network A, whose
// callbacks arrive on the main thread and are handled directly. The network
// holds the loaded advert; the adapter only its unit id, counters and callbacks.

#include "TestNetworkAccess.h"
#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/TAdInter.h"
#include "Vorlag/Ads/TAdRewardedVideo.h"
#include "engine/services/AdNetworkATypes.h"

#include <type_traits>

namespace gametest {

// Base and kFormat must describe the same kind of advert: the reward handling follows Base, while
// the network calls use kFormat. The aliases at the end pair them.
template <class Base, engine::AdFormat kFormat>
class TestFullScreenA : public Base {
 public:
  static constexpr bool kRewarded = std::is_base_of_v<game::TAdRewardedVideo, Base>;

  game::AdvertiserType _advertiserType() const override { return game::AdvertiserType::Applovin; }

  void Init(const std::string& adUnitId) override {
    if (Off()) return;
    this->_adUnitId = adUnitId;
    // An empty id is stored, but no listener is added, so `listener_` stays 0 and OnDestroy has
    // nothing to remove.
    if (adUnitId.empty()) return;
    engine::Services* hub = ServicesHub("TestFullScreenA");
    if (!hub) return;
    // The network may keep the listener longer than this component lives, so each callback goes
    // through a Ref and does nothing once Get() yields null.
    const engine::Ref<TestFullScreenA> self(this);
    engine::NetworkAListener listener;
    listener.onLoaded = [self](const std::string& unit, const engine::NetworkAAdInfo& info) {
      if (auto* ad = self.Get()) ad->ReportLoadSucceeded(unit, info.networkName);
    };
    listener.onLoadFailed = [self](const std::string& unit, const engine::NetworkAErrorInfo& error) {
      if (auto* ad = self.Get()) ad->ReportLoadFailed(unit, engine::NetworkAErrorCodeName(error.code), error.message);
    };
    listener.onRevenuePaid = [self](const std::string&, const engine::NetworkAAdInfo& info) {
      if (auto* ad = self.Get()) ad->OnAdPaid(static_cast<float>(info.revenue), info.networkName);
    };
    listener.onHidden = [self](const std::string& unit, const engine::NetworkAAdInfo& info) {
      if (auto* ad = self.Get()) ad->ReportFullScreenClosed(unit, info.networkName);
    };
    listener.onDisplayFailed = [self](const std::string& unit, const engine::NetworkAErrorInfo& error,
                                      const engine::NetworkAAdInfo&) {
      if (auto* ad = self.Get())
        ad->ReportFullScreenFailedToDisplay(unit, engine::NetworkAErrorCodeName(error.code), error.message);
    };
    // The branch is discarded for the other bases, so ReportRewardEarned has to exist only in the
    // rewarded one.
    if constexpr (kRewarded) {
      listener.onRewardReceived = [self](const std::string& unit, const engine::NetworkAReward&,
                                         const engine::NetworkAAdInfo& info) {
        if (auto* ad = self.Get()) ad->ReportRewardEarned(unit, info.networkName);
      };
    }
    listener_ = hub->adNetworkA.AddListener(kFormat, std::move(listener));
    Load();
  }

  void Load() override {
    if (Off()) return;
    if (engine::Services* hub = ServicesHub("TestFullScreenA")) hub->adNetworkA.Load(kFormat, this->_adUnitId);
  }

  bool IsReady() const override {
    if (Off()) return false;
    engine::Services* hub = engine::ServicesSystem::Get();
    // The null check comes first because the later terms use the hub. A block count above zero
    // makes even a loaded advert unready.
    return hub && hub->adNetworkA.IsInitialized() && hub->adNetworkA.IsReady(kFormat, this->_adUnitId) &&
           this->_blockCount <= 0;
  }

  // Nothing is undone here, because Load and IsReady ask Off on every call.
  void OnAdRemoved() override {}

  void OnDestroy() override {
    // Zero means that Init never registered, for example because the unit id was empty.
    if (listener_ == 0) return;
    if (engine::Services* hub = engine::ServicesSystem::Get()) hub->adNetworkA.RemoveListener(listener_);
  }

 protected:
  void ShowOnNetwork() override {
    // Readiness is not checked at this point; the call goes straight to the network.
    if (engine::Services* hub = ServicesHub("TestFullScreenA")) hub->adNetworkA.Show(kFormat, this->_adUnitId, {});
  }

 private:
  // The rewarded format keeps serving when ads are removed: only the disabled switch stops it.
  bool Off() const {
    if constexpr (kRewarded) {
      return this->adDisabled.Value();
    } else {
      return this->AdsOff();
    }
  }

  engine::IAdNetworkA::ListenerId listener_ = 0;
};

using TestAppOpenA = TestFullScreenA<game::TAdAppOpen, engine::AdFormat::AppOpen>;
using TestInterA = TestFullScreenA<game::TAdInter, engine::AdFormat::Interstitial>;
using TestRewardedA = TestFullScreenA<game::TAdRewardedVideo, engine::AdFormat::Rewarded>;

}  // namespace gametest
