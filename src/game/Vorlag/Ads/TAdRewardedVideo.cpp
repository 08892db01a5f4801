/*
 * Runs a rewarded show by storing the reward callback, then asking the network only if the shared
 * full-screen start accepts. A reported reward goes first to the event, then to that callback.
 */
#include "Vorlag/Ads/TAdRewardedVideo.h"

#include "engine/core/serialization/TypeBuilder.h"

#include <utility>

namespace game {

void TAdRewardedVideo::Show(const std::string& placement, ShowCallback onShowed, ShowCallback onReceivedReward) {
  _actionReceivedReward = std::move(onReceivedReward);
  if (BeginFullScreenShow(placement, std::move(onShowed))) ShowOnNetwork();
}

void TAdRewardedVideo::ReportRewardEarned(const std::string& unitId, const std::string& networkName) {
  AdResult result = MakeResult(AdResultType::Success);
  result.placement = _placement;
  result.adUnitId = unitId;
  result.networkName = networkName;
  Raise(eventReceivedRewardResult, result, "eventReceivedRewardResult");
  // Taken out and cleared before the call, so a callback that calls Show again keeps the newly
  // stored one, and a repeated report raises the event but runs no callback.
  ShowCallback action = std::move(_actionReceivedReward);
  _actionReceivedReward = nullptr;
  if (action) action(result);
}

void TAdRewardedVideo::Describe(engine::TypeBuilder<TAdRewardedVideo>& type) {
  type.Base<TAd>().Field("eventReceivedRewardResult", &TAdRewardedVideo::eventReceivedRewardResult);
}

}  // namespace game
