/*
 * Drives the analytics service on a hand-advanced ServiceClock, so a dependency check answers at
 * an exact simulated moment rather than after real waiting. CheckDependencies has to succeed
 * before LogEvent accepts anything; an accepted event goes to Events() and, when a folder is given
 * and writing is on, to a line of analytics.jsonl. A refused one goes to RefusedEvents() with a
 * warning instead.
 */
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/StandInAnalytics.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
namespace {

TEST(StandInAnalytics, DependencyCheckOutcomesAndReadiness) {
  struct Case {
    ServiceOutcome outcome;
    std::optional<DependencyStatus> expected;
  };
  // Never expects nullopt because the callback must stay silent, which is a different result from
  // a failure status.
  for (const Case& c : {Case{ServiceOutcome::Success, DependencyStatus::Available},
                        Case{ServiceOutcome::Failure, DependencyStatus::UnavailableMissing},
                        Case{ServiceOutcome::Never, std::nullopt}}) {
    SCOPED_TRACE(ServiceOutcomeKey(c.outcome));
    ServiceClock clock;
    AnalyticsSettings settings;
    settings.dependencyCheck = {c.outcome, 0.4, 0, ""};
    settings.failureStatus = "UnavailableMissing";
    StandInAnalytics analytics(clock, settings, "");
    std::optional<DependencyStatus> status;
    analytics.CheckDependencies([&](DependencyStatus s) { status = s; });
    // 0.39 s is just short of the 0.4 s latency, so an answer here would have come early.
    clock.Advance(0.39);
    EXPECT_FALSE(status.has_value());
    // An answering case needs only 0.39 + 0.01 = 0.40 s. The silent case waits 10000 s more, to
    // show that the answer is absent and not merely late.
    clock.Advance(0.01 + (c.expected ? 0.0 : 10000.0));
    EXPECT_EQ(status, c.expected);
    // An empty optional compares unequal to Available, so this one line expects readiness for
    // Success and none for Failure or Never.
    EXPECT_EQ(analytics.IsReady(), c.expected == DependencyStatus::Available);
  }
  EXPECT_STREQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST(StandInAnalytics, EventsBeforeReadinessAreRefusedAndReportedNotQueued) {
  ServiceClock clock;
  const AnalyticsSettings settings;
  StandInAnalytics analytics(clock, settings, "");
  LogCapture capture;
  EXPECT_EQ(analytics.LogEvent("level_up", {AnalyticsParameter::Integer("level", 1)}), AnalyticsLogStatus::NotReady);
  EXPECT_TRUE(capture.Contains("'level_up' refused (NotReady)"));
  ASSERT_EQ(analytics.RefusedEvents().size(), 1u);
  // The callback is optional: passing null still runs the check and makes the service ready.
  analytics.CheckDependencies(nullptr);
  clock.Advance(1.0);
  ASSERT_TRUE(analytics.IsReady());
  EXPECT_TRUE(analytics.Events().empty()) << "a refused event is not delivered later";
}

TEST(StandInAnalytics, AcceptedEventsAreAppendedAsJsonLinesInParameterOrder) {
  test::TempFolder folder;
  ServiceClock clock;
  const AnalyticsSettings settings;
  StandInAnalytics analytics(clock, settings, folder.Path());
  analytics.CheckDependencies(nullptr);
  // Event times are the clock's total, not time since readiness: 0.3 + 1.2 gives the 1.5 expected
  // below.
  clock.Advance(0.3);
  clock.Advance(1.2);
  // "zeta" stands before "value", so sorting the keys would change the line. -5000000000 does not
  // fit in 32 bits, and the single space checks that blank text is neither trimmed nor dropped.
  const std::vector<AnalyticsParameter> params = {
      AnalyticsParameter::Text("ad_type", "inter"), AnalyticsParameter::Integer("zeta", -5000000000),
      AnalyticsParameter::Double("value", 0.0015), AnalyticsParameter::Text("reason", " ")};
  EXPECT_EQ(analytics.LogEvent("ad_paid", params), AnalyticsLogStatus::Logged);
  EXPECT_EQ(analytics.LogEvent("level_up", {AnalyticsParameter::Integer("level", 2)}), AnalyticsLogStatus::Logged);

  ASSERT_EQ(analytics.Events().size(), 2u);
  EXPECT_EQ(analytics.Events()[0].parameters, params);
  EXPECT_DOUBLE_EQ(analytics.Events()[0].time, 1.5);
  const auto lines = folder.Lines("analytics.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  // The raw text is compared because a parsed nlohmann::json object sorts its keys and would hide
  // a wrong parameter order.
  EXPECT_EQ(
      lines[0],
      R"({"time":1.5,"name":"ad_paid","params":{"ad_type":"inter","zeta":-5000000000,"value":0.0015,"reason":" "}})");
  const auto second = nlohmann::json::parse(lines[1]);
  EXPECT_EQ(second["params"]["level"], 2);
}

TEST(StandInAnalytics, MalformedEventsAreRefused) {
  ServiceClock clock;
  const AnalyticsSettings settings;
  StandInAnalytics analytics(clock, settings, "");
  analytics.CheckDependencies(nullptr);
  clock.Advance(1.0);
  LogCapture capture;
  // The service is already ready, so these refusals come from the event itself: an empty event
  // name, an empty parameter name, then one name used twice with different value types.
  EXPECT_EQ(analytics.LogEvent("", {}), AnalyticsLogStatus::InvalidName);
  EXPECT_EQ(analytics.LogEvent("x", {AnalyticsParameter::Integer("", 1)}), AnalyticsLogStatus::InvalidName);
  EXPECT_EQ(analytics.LogEvent("x", {AnalyticsParameter::Integer("a", 1), AnalyticsParameter::Text("a", "b")}),
            AnalyticsLogStatus::DuplicateParameter);
  EXPECT_TRUE(analytics.Events().empty());
  EXPECT_EQ(analytics.RefusedEvents().size(), 3u);
  EXPECT_EQ(capture.Count(LogLevel::Warning), 3u);
}

TEST(StandInAnalytics, WithoutADataFolderOrWithWritingOffNothingIsWritten) {
  test::TempFolder folder;
  ServiceClock clock;
  AnalyticsSettings settings;
  // The folder is valid here, so only this switch can keep the file from being written.
  settings.writeFile = false;
  StandInAnalytics analytics(clock, settings, folder.Path());
  analytics.CheckDependencies(nullptr);
  clock.Advance(1.0);
  analytics.LogEvent("a", {});
  EXPECT_TRUE(folder.Lines("analytics.jsonl").empty());
  // Turning the file off does not refuse the event; it is still kept in memory.
  EXPECT_EQ(analytics.Events().size(), 1u);
}

}  // namespace
}  // namespace engine
