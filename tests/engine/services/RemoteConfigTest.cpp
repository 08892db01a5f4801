/*
 * Follows remote configuration values through their three stages: defaults, a fetch that reads a
 * JSON file, and an activation that makes the fetched values visible. Each stage completes only
 * when the shared clock passes its latency, so the helpers start a request and then advance the
 * clock. GetValue reports the source of a value, which is how the tests tell a fetched value from
 * an active one. The remaining tests cover failure, throttling, cache age, unreadable files and
 * the conversion of text to typed values.
 */
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/StandInRemoteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so clock, folder and settings start fresh. The
// members are declared below the constructor but are initialised before its body runs.
class RemoteConfigTest : public ::testing::Test {
 protected:
  RemoteConfigTest() {
    settings.valuesFile = folder.File("remote.json");
    settings.setDefaults.latencySeconds = 0.1;
    settings.fetch.latencySeconds = 0.8;
    settings.activate.latencySeconds = 0.2;
    settings.throttleSeconds = 60.0;
    // 4294967297 is 2^32 + 1, which would turn into 1 if it passed through 32 bits on the way.
    folder.Write("remote.json", R"({"max_delay": 4294967297, "title": "remote", "ratio": 0.1, "on": true})");
  }

  // Starts a fetch and advances by exactly its latency, so an answer arrives before the return; an
  // empty result means the service stayed silent. The callback writes to a local variable, so it
  // must not be left to fire after this function ends.
  std::optional<RemoteFetchStatus> Fetch(StandInRemoteConfig& rc, double cacheAge = 0.0) {
    std::optional<RemoteFetchStatus> status;
    rc.FetchAsync(cacheAge, [&](RemoteFetchStatus s) { status = s; });
    clock.Advance(rc.Settings().fetch.latencySeconds);
    return status;
  }
  // Returns false both when there is nothing new to activate and when no answer came. The 0.2 must
  // match the activation latency set in the constructor.
  bool Activate(StandInRemoteConfig& rc) {
    bool activated = false;
    rc.ActivateAsync([&](bool a) { activated = a; });
    clock.Advance(0.2);
    return activated;
  }

  test::TempFolder folder;
  ServiceClock clock;
  RemoteConfigSettings settings;
};

TEST_F(RemoteConfigTest, DefaultsThenFetchedThenActivatedValuesAndTheirSources) {
  StandInRemoteConfig rc(clock, settings);
  bool defaultsSet = false;
  rc.SetDefaultsAsync(
      {{"max_delay", int64_t{30}}, {"title", std::string("local")}, {"flag", false}, {"only_default", 2.5}},
      [&](bool ok) { defaultsSet = ok; });
  // Before the 0.1 s latency has passed, a key that was just given a default still reads as
  // unknown.
  EXPECT_EQ(rc.GetValue("max_delay").Source(), RemoteValueSource::Static) << "set when the task completes";
  clock.Advance(0.1);
  ASSERT_TRUE(defaultsSet);
  EXPECT_EQ(rc.GetValue("max_delay").Source(), RemoteValueSource::Default);
  EXPECT_EQ(rc.GetValue("max_delay").AsLong(), 30);
  // Values can be read as text whatever type the default had, so false becomes "false".
  EXPECT_EQ(rc.GetValue("flag").AsString(), "false");
  EXPECT_DOUBLE_EQ(rc.GetValue("only_default").AsDouble(), 2.5);

  EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Success);
  EXPECT_EQ(rc.GetInfo().lastFetchStatus, LastFetchStatus::Success);
  // The time stamp is that of completion: 0.1 s for the defaults plus 0.8 s for the fetch.
  EXPECT_DOUBLE_EQ(rc.GetInfo().fetchTime, 0.9);
  EXPECT_EQ(rc.GetValue("max_delay").Source(), RemoteValueSource::Default) << "fetched, not active yet";

  EXPECT_TRUE(Activate(rc));
  EXPECT_EQ(rc.GetValue("max_delay").Source(), RemoteValueSource::Remote);
  EXPECT_EQ(rc.GetValue("max_delay").AsLong(), 4294967297);
  EXPECT_EQ(rc.GetValue("title").AsString(), "remote");
  EXPECT_FLOAT_EQ(static_cast<float>(rc.GetValue("ratio").AsDouble()), 0.1f);
  EXPECT_TRUE(rc.GetValue("on").AsBool());
  // Activation does not wipe the defaults: a key absent from the remote file falls back to its
  // default, and a key known to neither reads as an empty Static value.
  EXPECT_EQ(rc.GetValue("only_default").Source(), RemoteValueSource::Default);
  EXPECT_EQ(rc.GetValue("unknown").Source(), RemoteValueSource::Static);
  EXPECT_EQ(rc.GetValue("unknown").AsString(), "");
  EXPECT_FALSE(Activate(rc)) << "nothing newer to activate";
  // The keys are the sorted union of both sets: max_delay and title occur in both but are listed
  // once.
  EXPECT_EQ(rc.Keys(), (std::vector<std::string>{"flag", "max_delay", "on", "only_default", "ratio", "title"}));
}

TEST_F(RemoteConfigTest, FetchFailuresThrottleAndNeverLeaveTheActiveValuesAlone) {
  struct Case {
    ServiceOutcome outcome;
    std::optional<RemoteFetchStatus> status;
    LastFetchStatus last;
    FetchFailureReason reason;
  };
  // A throttled fetch is told to the caller as Throttled, but the stored info records Failure with
  // Throttled as the reason. A silent one leaves the info at Pending.
  for (const Case& c :
       {Case{ServiceOutcome::Failure, RemoteFetchStatus::Failure, LastFetchStatus::Failure, FetchFailureReason::Error},
        Case{ServiceOutcome::Throttled, RemoteFetchStatus::Throttled, LastFetchStatus::Failure,
             FetchFailureReason::Throttled},
        Case{ServiceOutcome::Never, std::nullopt, LastFetchStatus::Pending, FetchFailureReason::Invalid}}) {
    SCOPED_TRACE(ServiceOutcomeKey(c.outcome));
    settings.fetch.outcome = c.outcome;
    // Each case has its own service but shares the fixture's clock, which keeps running from case
    // to case.
    StandInRemoteConfig rc(clock, settings);
    EXPECT_EQ(Fetch(rc), c.status);
    // A long wait shows that the recorded state does not change by itself, not even after the 60 s
    // throttle window.
    clock.Advance(1000.0);
    EXPECT_EQ(rc.GetInfo().lastFetchStatus, c.last);
    EXPECT_EQ(rc.GetInfo().failureReason, c.reason);
    EXPECT_FALSE(Activate(rc));
    // No defaults were set and nothing was activated, so the title is still unknown.
    EXPECT_EQ(rc.GetValue("title").Source(), RemoteValueSource::Static);
  }
}

TEST_F(RemoteConfigTest, AThrottledServiceStaysThrottledUntilTheWindowEnds) {
  settings.fetch.outcome = ServiceOutcome::Throttled;
  StandInRemoteConfig rc(clock, settings);
  const double start = clock.Now();
  EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Throttled);
  // The window starts when the throttled answer arrives, not when the request was made: 0 + 0.8 +
  // 60 = 60.8.
  EXPECT_DOUBLE_EQ(rc.GetInfo().throttledEndTime, start + 0.8 + 60.0);
  // The outcome now says Success, so a Throttled answer can only come from the open window. This
  // second fetch runs from 0.8 to 1.6.
  rc.Settings().fetch.outcome = ServiceOutcome::Success;
  EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Throttled) << "inside the window";
  // 1.6 + 60 = 61.6 is past the end at 60.8, so the configured outcome applies again.
  clock.Advance(60.0);
  EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Success);
}

TEST_F(RemoteConfigTest, AFreshCacheAnswersWithoutReadingTheFileAgain) {
  StandInRemoteConfig rc(clock, settings);
  EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Success);
  EXPECT_TRUE(Activate(rc));
  folder.Write("remote.json", R"({"title": "newer"})");
  // The last fetch is well under 3600 s old, so this succeeds from the cache. Nothing new was
  // read, which is why the activation after it returns false.
  EXPECT_EQ(Fetch(rc, 3600.0), RemoteFetchStatus::Success);
  EXPECT_FALSE(Activate(rc));
  EXPECT_EQ(rc.GetValue("title").AsString(), "remote");
  // A cache age of zero accepts no cached result and forces a new read of the file.
  EXPECT_EQ(Fetch(rc, 0.0), RemoteFetchStatus::Success);
  EXPECT_TRUE(Activate(rc));
  EXPECT_EQ(rc.GetValue("title").AsString(), "newer");
}

TEST_F(RemoteConfigTest, AnUnreadableValuesFileFailsTheFetchNamingTheFile) {
  // Ten thousand open brackets check that deep nesting ends in a failed fetch and not in an
  // exhausted stack.
  const std::string deep = R"({"a": )" + std::string(10000, '[');
  // The inputs are an empty file, a root that is not an object, broken syntax, a number too large
  // for a double, and the deep nesting.
  for (const std::string& text :
       {std::string(), std::string("[1, 2]"), std::string("{broken"), std::string(R"({"big": 1e400})"), deep}) {
    SCOPED_TRACE(text.substr(0, 40));
    folder.Write("remote.json", text);
    StandInRemoteConfig rc(clock, settings);
    LogCapture capture;
    EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Failure);
    EXPECT_TRUE(capture.Contains(settings.valuesFile));
  }
  // Neither a missing file nor a folder in the file's place may pass as an empty set of values.
  for (const char* name : {"missing.json", "folder.json"}) {
    SCOPED_TRACE(name);
    if (std::string(name) == "folder.json") std::filesystem::create_directories(folder.File(name));
    settings.valuesFile = folder.File(name);
    StandInRemoteConfig rc(clock, settings);
    LogCapture capture;
    EXPECT_EQ(Fetch(rc), RemoteFetchStatus::Failure);
    EXPECT_TRUE(capture.Contains(name));
  }
}

TEST(RemoteConfigValue, TypedReadingsOfTexts) {
  struct Case {
    const char* text;
    bool asBool;
    int64_t asLong;
    double asDouble;
  };
  // As a bool, "3.9" and "42" are false although they are not zero. As a long, fractions are cut
  // toward zero, so -3.9 gives -3, and 1e300 gives 0 because it does not fit in 64 bits.
  // Surrounding spaces and a leading plus are accepted.
  const Case cases[] = {
      {"true", true, 0, 0.0},
      {"YES", true, 0, 0.0},
      {"1", true, 1, 1.0},
      {"0", false, 0, 0.0},
      {"abc", false, 0, 0.0},
      {"", false, 0, 0.0},
      {"3.9", false, 3, 3.9},
      {"-3.9", false, -3, -3.9},
      {"1e3", false, 1000, 1000.0},
      {" 42 ", false, 42, 42.0},
      {"4294967297", false, 4294967297, 4294967297.0},
      {"1e300", false, 0, 1e300},
      {"+7", false, 7, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const RemoteConfigValue value(c.text, RemoteValueSource::Remote);
    EXPECT_EQ(value.AsBool(), c.asBool);
    EXPECT_EQ(value.AsLong(), c.asLong);
    EXPECT_DOUBLE_EQ(value.AsDouble(), c.asDouble);
  }
  // The text is the short form that reads back as the same number, not a padded one such as
  // "0.100000".
  EXPECT_EQ(RemoteConfigDefaultText(0.1), "0.1");
  EXPECT_EQ(RemoteConfigDefaultText(int64_t{-12}), "-12");
  EXPECT_EQ(RemoteConfigDefaultText(true), "true");
}

}  // namespace
}  // namespace engine
