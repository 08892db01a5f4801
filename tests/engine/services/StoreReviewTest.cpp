/*
 * Runs the two-step store review on a simulated clock: a request yields a ticket, and launching
 * with that ticket completes a flow. Each step answers through a callback after its own latency,
 * or not at all. Advancing to just before and then exactly to each latency pins the moment of the
 * answer, and CompletedFlows shows that only a successful launch counts.
 */
#include "engine/services/StandInStoreReview.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

TEST(StandInStoreReview, RequestThenLaunchSucceedsAfterTheirLatencies) {
  ServiceClock clock;
  // The first group of settings belongs to the request, with 0.3 s latency, and the second to the
  // launch, with 1.0 s.
  StandInStoreReview review(
      clock, StoreReviewSettings{{ServiceOutcome::Success, 0.3, 0, ""}, {ServiceOutcome::Success, 1.0, 0, ""}});
  std::optional<StoreReviewInfo> info;
  // An empty optional means that no answer has come yet, which a StoreReviewError alone could not
  // tell from success.
  std::optional<StoreReviewError> requestError, launchError;
  review.RequestReviewInfo([&](std::optional<StoreReviewInfo> i, const StoreReviewError& e) {
    info = i;
    requestError = e;
  });
  clock.Advance(0.29);
  EXPECT_FALSE(requestError.has_value());
  clock.Advance(0.01);
  ASSERT_TRUE(requestError.has_value());
  EXPECT_TRUE(requestError->Ok());
  ASSERT_TRUE(info.has_value());
  review.LaunchReviewFlow(*info, [&](const StoreReviewError& e) { launchError = e; });
  clock.Advance(0.99);
  EXPECT_FALSE(launchError.has_value());
  // The launch latency counts from the launch call, so 0.99 + 0.01 reaches it whatever the request
  // took.
  clock.Advance(0.01);
  ASSERT_TRUE(launchError.has_value());
  EXPECT_TRUE(launchError->Ok());
  EXPECT_EQ(review.CompletedFlows(), 1);

  // The same ticket is used again. launchError still holds the earlier success, so the
  // InvalidRequest seen below must come from this second call, and the count stays at 1.
  review.LaunchReviewFlow(*info, [&](const StoreReviewError& e) { launchError = e; });
  clock.Advance(1.0);
  EXPECT_EQ(launchError->code, StoreReviewErrorCode::InvalidRequest) << "a ticket serves one launch";
  EXPECT_EQ(review.CompletedFlows(), 1);
}

TEST(StandInStoreReview, ErrorsAndSilenceOfEitherStep) {
  struct Case {
    const char* name;
    ServiceResponseSettings request;
    ServiceResponseSettings launch;
    bool requestAnswers;
    StoreReviewErrorCode requestCode;
    bool launchAnswers;
    StoreReviewErrorCode launchCode;
  };
  // Empty braces leave a step at its default settings. A configured code of 1 is reported as
  // ServiceUnavailable, while a failure with code 0 becomes Internal, so it cannot be mistaken for
  // NoError. Codes of steps that do not answer are not compared.
  const Case cases[] = {
      {"request error",
       {ServiceOutcome::Failure, 0.1, 1, "no store"},
       {},
       true,
       StoreReviewErrorCode::ServiceUnavailable,
       false,
       {}},
      {"request never", {ServiceOutcome::Never, 0.1, 0, ""}, {}, false, {}, false, {}},
      {"launch error",
       {},
       {ServiceOutcome::Failure, 0.1, 0, ""},
       true,
       StoreReviewErrorCode::NoError,
       true,
       StoreReviewErrorCode::Internal},
      {"launch never", {}, {ServiceOutcome::Never, 0.1, 0, ""}, true, StoreReviewErrorCode::NoError, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceClock clock;
    StandInStoreReview review(clock, StoreReviewSettings{c.request, c.launch});
    std::optional<StoreReviewError> requestError, launchError;
    // The launch is started inside the request's callback. Its timer is added during the advance
    // below and still falls due within those 1000 s.
    review.RequestReviewInfo([&](std::optional<StoreReviewInfo> info, const StoreReviewError& e) {
      requestError = e;
      // A ticket is handed over exactly when there is no error.
      EXPECT_EQ(info.has_value(), e.Ok());
      if (info) review.LaunchReviewFlow(*info, [&](const StoreReviewError& le) { launchError = le; });
    });
    clock.Advance(1000.0);
    ASSERT_EQ(requestError.has_value(), c.requestAnswers);
    if (requestError) {
      EXPECT_EQ(requestError->code, c.requestCode);
    }
    ASSERT_EQ(launchError.has_value(), c.launchAnswers);
    if (launchError) {
      EXPECT_EQ(launchError->code, c.launchCode);
    }
    // In each case one of the steps fails or stays silent, so no flow may be counted.
    EXPECT_EQ(review.CompletedFlows(), 0);
  }
}

}  // namespace
}  // namespace engine
