/*
 * Plays a two-step review flow: a successful request hands out a numbered ticket remembered in
 * issued_, and a launch must present that ticket, which it uses up. Both steps answer through the
 * ServiceClock and share ErrorOf to turn configured outcomes into errors.
 */
#include "engine/services/StandInStoreReview.h"

namespace engine {

StandInStoreReview::StandInStoreReview(ServiceClock& clock, const StoreReviewSettings& settings)
    : clock_(clock), settings_(settings) {}

StandInStoreReview::~StandInStoreReview() { clock_.CancelAll(this); }

StoreReviewError StandInStoreReview::ErrorOf(const ServiceResponseSettings& response) {
  if (response.outcome == ServiceOutcome::Success) return {};
  StoreReviewError error;
  // A failure with code 0 is reported as Internal; other numbers are cast unchecked.
  error.code =
      response.errorCode == 0 ? StoreReviewErrorCode::Internal : static_cast<StoreReviewErrorCode>(response.errorCode);
  error.message = response.message.empty() ? "review flow failed" : response.message;
  return error;
}

void StandInStoreReview::RequestReviewInfo(
    std::function<void(std::optional<StoreReviewInfo>, const StoreReviewError&)> onDone) {
  const ServiceResponseSettings response = settings_.request;
  if (response.outcome == ServiceOutcome::Never) return;
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, error = ErrorOf(response), onDone = std::move(onDone)] {
        std::optional<StoreReviewInfo> info;
        if (error.Ok()) {
          // The token is drawn when the answer is delivered, so failed requests consume no number.
          info = StoreReviewInfo{nextToken_++};
          issued_.insert(info->token);
        }
        if (onDone) onDone(info, error);
      },
      this);
}

void StandInStoreReview::LaunchReviewFlow(StoreReviewInfo info, std::function<void(const StoreReviewError&)> onDone) {
  const ServiceResponseSettings response = settings_.launch;
  if (response.outcome == ServiceOutcome::Never) return;
  StoreReviewError error = ErrorOf(response);
  // Erased at the call, not at the answer, so a second launch is refused even while the first is
  // pending. The ticket is spent even if the configured launch fails, but a Never outcome returns
  // earlier and keeps it.
  if (issued_.erase(info.token) == 0) {
    error = {StoreReviewErrorCode::InvalidRequest, "review info not issued or already used"};
  }
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, error, onDone = std::move(onDone)] {
        if (error.Ok()) ++completedFlows_;
        if (onDone) onDone(error);
      },
      this);
}

}  // namespace engine
