#pragma once
// Store-review stand-in: each step answers after its latency on the
// ServiceClock with success, an error (StoreReviewSettings errorCode) or never.
// A ticket is good for one launch; reusing it, or one never issued, is an
// InvalidRequest error.

#include "engine/services/IStoreReviewService.h"
#include "engine/services/ServiceClock.h"
#include "engine/services/ServiceSettings.h"

#include <set>

namespace engine {

class StandInStoreReview final : public IStoreReviewService {
 public:
  StandInStoreReview(ServiceClock& clock, const StoreReviewSettings& settings);
  ~StandInStoreReview() override;
  StandInStoreReview(const StandInStoreReview&) = delete;
  StandInStoreReview& operator=(const StandInStoreReview&) = delete;

  void RequestReviewInfo(std::function<void(std::optional<StoreReviewInfo>, const StoreReviewError&)> onDone) override;
  void LaunchReviewFlow(StoreReviewInfo info, std::function<void(const StoreReviewError&)> onDone) override;

  StoreReviewSettings& Settings() { return settings_; }
  int CompletedFlows() const { return completedFlows_; }

 private:
  static StoreReviewError ErrorOf(const ServiceResponseSettings& response);

  ServiceClock& clock_;
  StoreReviewSettings settings_;
  uint64_t nextToken_ = 1;
  std::set<uint64_t> issued_;
  int completedFlows_ = 0;
};

}  // namespace engine
