/*
 * Loads a full-screen advert, holds its handle and reports its fate through the base class. After
 * a successful load OnLoadedOnMain stores the handle, reports the load and attaches the listener
 * for payment, closing and failed display; after a failed one OnLoadFailedOnMain only reports.
 * IsReady, ShowOnNetwork and OnDestroy share `_ad`, which is unset from the start of a load until
 * its success is handled on the main thread.
 */
#pragma once
// App-open, interstitial and rewarded adapters over stand-in network B, which
// hands back advert handles and calls back on its own worker thread. Every
// callback only packs its arguments and posts the work to the main-thread
// dispatcher; the work runs at the start of the next frame. The adapter keeps
// one advert handle and destroys it before each new load.

#include "TestNetworkAccess.h"
#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/TAdInter.h"
#include "Vorlag/Ads/TAdRewardedVideo.h"
#include "engine/services/AdNetworkBTypes.h"

#include <optional>
#include <string>
#include <type_traits>

namespace gametest {

template <class Base, engine::AdFormat kFormat>
class TestFullScreenB : public Base {
 public:
  // Decides two things at compile time: the kind of request that Load sends and whether
  // ShowOnNetwork passes a reward callback.
  static constexpr bool kRewarded = std::is_base_of_v<game::TAdRewardedVideo, Base>;

  game::AdvertiserType _advertiserType() const override { return game::AdvertiserType::Admob; }

  void Init(const std::string& adUnitId) override {
    if (this->AdsOff()) return;
    this->_adUnitId = adUnitId;
    if (adUnitId.empty()) return;
    Load();
  }

  void Load() override {
    engine::Services* hub = ServicesHub("TestFullScreenB");
    if (!hub) return;
    if (_ad.IsSet()) hub->adNetworkB.Destroy(_ad);
    // With the handle cleared, IsReady is false until the new advert arrives, so the destroyed one
    // cannot be taken for showable.
    _ad = {};
    engine::NetworkBRequest request;
    request.kind = kRewarded ? engine::NetworkBRequestKind::Plain : engine::NetworkBRequestKind::Manager;
    const engine::Ref<TestFullScreenB> self(this);
    // Taken here on the calling thread, so the network's callback needs no hub lookup of its own
    // and only posts.
    engine::MainThreadDispatcher* dispatcher = &hub->dispatcher;
    hub->adNetworkB.LoadFullScreen(
        kFormat, this->_adUnitId, request,
        [self, dispatcher](engine::NetworkBAdId ad, const std::optional<engine::NetworkBError>& error) {
          // Success needs both a set handle and no error. An unset handle without an error also
          // lands here, and is then reported with an empty code and message.
          if (!ad.IsSet() || error) {
            // The error is captured by value, because the reference the network passed need not
            // outlive its callback, while the posted work runs later.
            dispatcher->Post([self, error] {
              if (auto* target = self.Get()) target->OnLoadFailedOnMain(error);
            });
          } else {
            dispatcher->Post([self, ad] {
              if (auto* target = self.Get()) target->OnLoadedOnMain(ad);
            });
          }
        });
  }

  bool IsReady() const override {
    engine::Services* hub = engine::ServicesSystem::Get();
    // The handle is tested before CanShow is asked about it, and a block count above zero holds
    // back an advert that could be shown.
    return !this->AdsOff() && hub && _ad.IsSet() && hub->adNetworkB.CanShow(_ad) && this->_blockCount <= 0;
  }

  void OnAdRemoved() override {}

  void OnDestroy() override {
    if (!_ad.IsSet()) return;
    if (engine::Services* hub = engine::ServicesSystem::Get()) hub->adNetworkB.Destroy(_ad);
  }

  engine::NetworkBAdId HeldAdvert() const { return _ad; }

 protected:
  void ShowOnNetwork() override {
    engine::Services* hub = ServicesHub("TestFullScreenB");
    if (!hub) return;
    // Stays empty for formats without a reward, so Show then receives no callback to run.
    std::function<void(const engine::NetworkBReward&)> onReward;
    if constexpr (kRewarded) {
      const engine::Ref<TestFullScreenB> self(this);
      engine::MainThreadDispatcher* dispatcher = &hub->dispatcher;
      onReward = [self, dispatcher](const engine::NetworkBReward&) {
        // The reward's details are dropped; only the fact that it was earned is passed on, with
        // the unit id read when the posted work runs.
        dispatcher->Post([self] {
          if (auto* target = self.Get()) target->ReportRewardEarned(target->_adUnitId, kNetworkBName);
        });
      };
    }
    hub->adNetworkB.Show(_ad, std::move(onReward));
  }

 private:
  void OnLoadedOnMain(engine::NetworkBAdId ad) {
    engine::Services* hub = ServicesHub("TestFullScreenB");
    if (!hub) return;
    // Stored before the success is reported, so code that reacts to the report already finds the
    // advert held.
    _ad = ad;
    this->ReportLoadSucceeded(this->_adUnitId, {});
    const engine::Ref<TestFullScreenB> self(this);
    engine::MainThreadDispatcher* dispatcher = &hub->dispatcher;
    engine::NetworkBFullScreenListener listener;
    listener.onPaid = [self, dispatcher](const engine::NetworkBAdValue& value) {
      dispatcher->Post([self, value] {
        // The value is in millionths: 1,250,000 micros are reported as 1.25.
        if (auto* target = self.Get())
          target->OnAdPaid(static_cast<float>(value.valueMicros) / 1000000.0f, kNetworkBName);
      });
    };
    listener.onClosed = [self, dispatcher] {
      dispatcher->Post([self] {
        if (auto* target = self.Get()) target->ReportFullScreenClosed(target->_adUnitId, kNetworkBName);
      });
    };
    listener.onFailedToShow = [self, dispatcher](const engine::NetworkBError& error) {
      dispatcher->Post([self, error] {
        if (auto* target = self.Get())
          target->ReportFullScreenFailedToDisplay(target->_adUnitId, std::to_string(error.code), error.message);
      });
    };
    // The listener is tied to this one handle, so every loaded advert gets its own.
    hub->adNetworkB.SetFullScreenListener(ad, std::move(listener));
  }

  void OnLoadFailedOnMain(const std::optional<engine::NetworkBError>& error) {
    this->ReportLoadFailed(this->_adUnitId, error ? std::to_string(error->code) : std::string(),
                           error ? error->message : std::string());
  }

  engine::NetworkBAdId _ad;
};

using TestAppOpenB = TestFullScreenB<game::TAdAppOpen, engine::AdFormat::AppOpen>;
using TestInterB = TestFullScreenB<game::TAdInter, engine::AdFormat::Interstitial>;
using TestRewardedB = TestFullScreenB<game::TAdRewardedVideo, engine::AdFormat::Rewarded>;

}  // namespace gametest
