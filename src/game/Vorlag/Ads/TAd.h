#pragma once
// Base of every advert format, whichever network serves it: the flags, the
// unit id, the retry back-off, the block counter, the result channels and the
// bookkeeping of a full-screen show. Network adapters derive from one of the
// format classes (TAdAppOpen, TAdInter, TAdRewardedVideo, TAdBanner, TAdMREC)
// and report the network's callbacks through the protected Report* calls, so
// every adapter raises the same results in the same order.
//
// Retries and blocks are timed routines hosted on this component, in game
// time: they stop advancing while the time scale is 0. A block that is stopped
// early (its object switched off or destroyed) takes its count with it, so a
// format is never left blocked for good.

#include "Vorlag/Ads/AdResultTypes.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class TControllableAd;

class TAd : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TAd>& type);
  using ShowCallback = std::function<void(const AdResult&)>;

  BoolReference adRemoved;
  BoolReference adDisabled;
  std::string _adUnitId;
  int32_t _currentRetry = 0;
  int32_t _maxRetry = 999999999;
  int32_t _blockCount = 0;
  FloatReference refBlockDuration;
  std::string _placement;
  engine::Ref<AdResultGameEvent> eventLoadResult;
  engine::Ref<AdResultGameEvent> eventShowResult;
  engine::Ref<AdResultGameEvent> eventPaidResult;
  ShowCallback _actionShowed;
  std::vector<engine::Ref<TControllableAd>> HideListOnShow;
  std::vector<engine::Ref<TAd>> BlockListOnShow;
  std::vector<engine::Ref<TControllableAd>> ShowAgainListOnHide;

  // "app_open", "banner", "inter", "mrec" or "rewarded".
  virtual const char* _adFormat() const = 0;
  virtual AdvertiserType _advertiserType() const = 0;
  // Called once by the owning network after every network has started.
  virtual void Init(const std::string& adUnitId) = 0;
  virtual void Load() = 0;
  // 2^min(_currentRetry, 6) seconds.
  virtual float GetRetryDuration() const;
  virtual bool IsReady() const = 0;
  // Run from data once the ads-removed flag is set.
  virtual void OnAdRemoved() = 0;

  // One block lasting `refBlockDuration` (read now) / `duration` seconds of game time.
  void BlockByOther();
  void BlockInDuration(float duration);
  // The revenue of one paid impression, raised on `eventPaidResult`.
  void OnAdPaid(float revenue, const std::string& netWorkName);

 protected:
  // Either flag set: most adapters refuse to do anything then.
  bool AdsOff() const { return adDisabled.Value() || adRemoved.Value(); }
  bool HasUnitId() const { return !_adUnitId.empty(); }
  // A record with this format's advertiser and format name filled in.
  AdResult MakeResult(AdResultType type) const;
  void Raise(const engine::Ref<AdResultGameEvent>& channel, const AdResult& result, const char* channelName) const;

  // Load outcomes. A success clears the back-off; a failure, while retries
  // remain, counts, schedules the next Load after GetRetryDuration() and
  // then reports. Pass `unitId` as the network gave it.
  void ReportLoadSucceeded(const std::string& unitId, const std::string& networkName);
  void ReportLoadFailed(const std::string& unitId, const std::string& errorCode, const std::string& errorMessage);
  // The failure result alone, for formats that do not retry (views with auto-refresh).
  void ReportLoadFailedWithoutRetry(const std::string& unitId, const std::string& errorCode,
                                    const std::string& errorMessage);
  // Schedules Load after the back-off; false (and nothing scheduled) when retries are used up.
  bool ScheduleRetry();

  // Full-screen show. BeginFullScreenShow stores the caller's callback and
  // either refuses at once (Unavailable, false) or hides and blocks the wired
  // formats and remembers the placement (true): the adapter then asks its
  // network to show. The end of the advert is reported once by one of the two
  // calls below: the next load is requested, hidden formats come back, and the
  // result goes to `eventShowResult` and to the stored callback.
  bool BeginFullScreenShow(const std::string& placement, ShowCallback onShowed);
  void ReportFullScreenClosed(const std::string& unitId, const std::string& networkName);
  void ReportFullScreenFailedToDisplay(const std::string& unitId, const std::string& errorCode,
                                       const std::string& errorMessage);
  // Invokes and clears `_actionShowed`; a callback that starts a new show keeps its new callback.
  void InvokeShowCallback(const AdResult& result);
  void ShowOthersAgain();
  void HideOthers();
  void BlockOthers();

 private:
  engine::Routine BlockRoutine(float duration);
  void EndFullScreenShow(const AdResult& result);
};

}  // namespace game
