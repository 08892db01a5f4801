#pragma once
// The store's in-app review flow: ask for review information, then launch the
// flow with it. Both steps complete on the main thread with an error code.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

enum class StoreReviewErrorCode : int { NoError = 0, ServiceUnavailable = 1, InvalidRequest = 2, Internal = 3 };

struct StoreReviewError {
  StoreReviewErrorCode code = StoreReviewErrorCode::NoError;
  std::string message;
  bool Ok() const { return code == StoreReviewErrorCode::NoError; }
};

// Opaque ticket of one review flow; good for one launch.
struct StoreReviewInfo {
  uint64_t token = 0;
};

class IStoreReviewService {
 public:
  virtual ~IStoreReviewService() = default;

  virtual void RequestReviewInfo(
      std::function<void(std::optional<StoreReviewInfo>, const StoreReviewError&)> onDone) = 0;
  virtual void LaunchReviewFlow(StoreReviewInfo info, std::function<void(const StoreReviewError&)> onDone) = 0;
};

}  // namespace engine
