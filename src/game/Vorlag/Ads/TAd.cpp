/*
 * Carries an advert from load to result on behalf of the network adapters. A failed load counts a
 * retry and schedules the next Load, while a success resets the count. A full-screen show goes
 * through BeginFullScreenShow, then the network, then one of two end reports that meet in
 * EndFullScreenShow. _actionShowed and _placement hold the show's state between those calls.
 */
#include "Vorlag/Ads/TAd.h"

#include "Vorlag/Ads/TControllableAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace game {
namespace {

// Lowers the block count when the block's routine ends, also when the routine
// is stopped early with its host.
class BlockCountGuard {
 public:
  explicit BlockCountGuard(TAd& ad) : ad_(&ad) { ++ad._blockCount; }
  ~BlockCountGuard() {
    if (TAd* ad = ad_.Get()) --ad->_blockCount;
  }
  // A copy would lower the count a second time for a single raise.
  BlockCountGuard(const BlockCountGuard&) = delete;
  BlockCountGuard& operator=(const BlockCountGuard&) = delete;

 private:
  // Held as a Ref because the routine's frame may be destroyed after the component; the destructor
  // then finds nothing and skips the count.
  engine::Ref<TAd> ad_;
};

}  // namespace

float TAd::GetRetryDuration() const {
  // The cap keeps the wait at 64 seconds at most: a count of 3 gives 8 seconds, and both 6 and 50
  // give 64.
  const int32_t exponent = std::clamp<int32_t>(_currentRetry, 0, 6);
  return std::ldexp(1.0f, exponent);
}

void TAd::BlockByOther() { BlockInDuration(refBlockDuration.Value()); }

// Each call starts its own routine, so overlapping blocks add up and the count reaches 0 only when
// the last one ends.
void TAd::BlockInDuration(float duration) { StartCoroutine(BlockRoutine(duration)); }

engine::Routine TAd::BlockRoutine(float duration) {
  BlockCountGuard guard(*this);
  co_await engine::WaitForSeconds(duration);
}

bool TAd::ScheduleRetry() {
  if (_currentRetry >= _maxRetry) return false;
  // Counted before the delay is computed, so the first retry after a success waits 2 seconds, not
  // 1.
  _currentRetry += 1;
  // Stops with this component, so `this` outlives the call.
  CallAfter(GetRetryDuration(), [this] { Load(); });
  return true;
}

AdResult TAd::MakeResult(AdResultType type) const {
  AdResult result;
  result.type = type;
  result.advertiser = _advertiserType();
  result.adFormat = _adFormat();
  return result;
}

// An unset channel costs only a warning, so a show's callback still runs when nothing is wired to
// eventShowResult.
void TAd::Raise(const engine::Ref<AdResultGameEvent>& channel, const AdResult& result, const char* channelName) const {
  if (AdResultGameEvent* target = channel.Get()) {
    target->Raise(result);
    return;
  }
  engine::Log::Warning("{} ({}): no '{}' channel set; the {} result is not reported", GetGameObject().GetName(),
                       _adFormat(), channelName, AdResultTypeName(result.type));
}

void TAd::OnAdPaid(float revenue, const std::string& netWorkName) {
  AdResult result;  // type stays Unavailable and the placement empty: revenue has neither
  result.adFormat = _adFormat();
  result.advertiser = _advertiserType();
  result.adUnitId = _adUnitId;
  result.networkName = netWorkName;
  result.revenue = revenue;
  Raise(eventPaidResult, result, "eventPaidResult");
}

void TAd::ReportLoadSucceeded(const std::string& unitId, const std::string& networkName) {
  _currentRetry = 0;
  AdResult result = MakeResult(AdResultType::Success);
  result.adUnitId = unitId;
  result.networkName = networkName;
  Raise(eventLoadResult, result, "eventLoadResult");
}

// With _maxRetry at 2, the first two failures are reported and retried after 2 and 4 seconds; the
// third does neither. The retry is already counted when listeners hear of the failure.
void TAd::ReportLoadFailed(const std::string& unitId, const std::string& errorCode, const std::string& errorMessage) {
  if (!ScheduleRetry()) return;  // retries used up: silence, as agreed with the networks
  ReportLoadFailedWithoutRetry(unitId, errorCode, errorMessage);
}

void TAd::ReportLoadFailedWithoutRetry(const std::string& unitId, const std::string& errorCode,
                                       const std::string& errorMessage) {
  AdResult result = MakeResult(AdResultType::Failed);
  result.adUnitId = unitId;
  result.errorCode = errorCode;
  result.errorMessage = errorMessage;
  Raise(eventLoadResult, result, "eventLoadResult");
}

void TAd::InvokeShowCallback(const AdResult& result) {
  // Taken out before the call: the callback may start the next show and store a new one.
  ShowCallback action = std::move(_actionShowed);
  // A moved-from std::function is not guaranteed to be empty, so it is cleared explicitly;
  // otherwise an old callback could run again.
  _actionShowed = nullptr;
  if (action) action(result);
}

void TAd::HideOthers() {
  for (const auto& entry : HideListOnShow) {
    if (TControllableAd* other = entry.Get()) other->HideByOther();
  }
}

void TAd::ShowOthersAgain() {
  for (const auto& entry : ShowAgainListOnHide) {
    if (TControllableAd* other = entry.Get()) other->ShowByOther();
  }
}

void TAd::BlockOthers() {
  for (const auto& entry : BlockListOnShow) {
    if (TAd* other = entry.Get()) other->BlockByOther();
  }
}

bool TAd::BeginFullScreenShow(const std::string& placement, ShowCallback onShowed) {
  // Stored before the readiness check so that a refused show answers through the same
  // InvokeShowCallback path. A refusal leaves _placement unchanged and hides or blocks nothing.
  _actionShowed = std::move(onShowed);
  if (!IsReady()) {
    AdResult result = MakeResult(AdResultType::Unavailable);
    result.placement = placement;
    result.adUnitId = _adUnitId;
    Raise(eventShowResult, result, "eventShowResult");
    InvokeShowCallback(result);
    return false;
  }
  HideOthers();
  _placement = placement;
  BlockOthers();
  return true;
}

// The order matters because the callback may start another show at once. Hidden formats are
// brought back first, so a hide made by that new show comes last and stands.
void TAd::EndFullScreenShow(const AdResult& result) {
  Load();
  ShowOthersAgain();
  Raise(eventShowResult, result, "eventShowResult");
  InvokeShowCallback(result);
}

void TAd::ReportFullScreenClosed(const std::string& unitId, const std::string& networkName) {
  AdResult result = MakeResult(AdResultType::Success);
  result.adUnitId = unitId;
  // Copied into the result now, so a new show started from the callback cannot change the
  // placement reported for this one.
  result.placement = _placement;
  result.networkName = networkName;
  EndFullScreenShow(result);
}

void TAd::ReportFullScreenFailedToDisplay(const std::string& unitId, const std::string& errorCode,
                                          const std::string& errorMessage) {
  AdResult result = MakeResult(AdResultType::Failed);
  result.adUnitId = unitId;
  result.placement = _placement;
  result.errorCode = errorCode;
  result.errorMessage = errorMessage;
  EndFullScreenShow(result);
}

void TAd::Describe(engine::TypeBuilder<TAd>& type) {
  type.Field("adRemoved", &TAd::adRemoved)
      .Field("adDisabled", &TAd::adDisabled)
      .Field("_maxRetry", &TAd::_maxRetry)
      .Field("refBlockDuration", &TAd::refBlockDuration)
      .Field("eventLoadResult", &TAd::eventLoadResult)
      .Field("eventShowResult", &TAd::eventShowResult)
      .Field("eventPaidResult", &TAd::eventPaidResult)
      .Field("HideListOnShow", &TAd::HideListOnShow)
      .Field("BlockListOnShow", &TAd::BlockListOnShow)
      .Field("ShowAgainListOnHide", &TAd::ShowAgainListOnHide)
      .Operation("Load", &TAd::Load)
      .Operation("OnAdRemoved", &TAd::OnAdRemoved)
      .Operation("BlockByOther", &TAd::BlockByOther)
      .Operation("BlockInDuration", &TAd::BlockInDuration);
}

}  // namespace game
