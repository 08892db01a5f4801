/*
 * Checks how the services' JSON settings are loaded and then runs the whole set of services from
 * them. A missing file or field gives defaults, an unknown field only warns, and a wrong value or
 * damaged file makes the load fail with an error naming the file. Most tests write a small JSON
 * file to a temporary folder and inspect the result and the captured log. The last one steps
 * frames through initialise, load and show of an ad, then searches logs and journal for unmasked
 * ids.
 */
#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/services/SecretMask.h"
#include "engine/services/ServiceSettingsLoader.h"
#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// GAME_CONTENT_DIR must be defined by the build; the tests read the game's real settings file, so
// edits to that file can fail them.
const std::string kContentSettings = std::string(GAME_CONTENT_DIR) + "/settings/services.json";

TEST(ServiceSettings, TheContentFileLoadsCleanly) {
  LogCapture capture;
  const ServiceSettingsResult result = LoadServiceSettings(kContentSettings);
  ASSERT_TRUE(result.Ok()) << result.Error();
  // Unknown fields are reported as warnings, so a count of zero also proves that the file has no
  // misspelt names.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 0u);
  const ServiceSettings& s = *result;
  EXPECT_FALSE(s.adNetworkA.sdkKey.empty());
  EXPECT_EQ(s.adNetworkA.unitIds.size(), 5u);
  EXPECT_EQ(s.adNetworkB.unitIds.count(AdFormat::CollapsibleBanner), 1u);
  EXPECT_EQ(s.adNetworkA.seed, 1001u);
  EXPECT_DOUBLE_EQ(s.adNetworkA.formats.at(AdFormat::Rewarded).loadLatencySeconds, 2.0);
  EXPECT_DOUBLE_EQ(s.adNetworkA.formats.at(AdFormat::Rewarded).revenuePerImpression, 0.01);
  // The path must be usable as loaded, since the fetch opens it without further help from the
  // settings.
  EXPECT_TRUE(std::filesystem::exists(s.remoteConfig.valuesFile)) << s.remoteConfig.valuesFile;
  EXPECT_EQ(s.screen.width, 1080);
  EXPECT_EQ(s.screen.safeArea, (PixelRect{0, 0, 1080, 2304}));
}

TEST(ServiceSettings, AMissingFileGivesDefaultsWithAWarning) {
  LogCapture capture;
  // Unlike a damaged file, an absent one is not an error; the warning is the only sign that
  // defaults are in use.
  const ServiceSettingsResult result = LoadServiceSettings("/nonexistent/services.json");
  EXPECT_TRUE(result.Ok());
  EXPECT_TRUE(capture.Contains("/nonexistent/services.json"));
  // The defaults already differ by network: A gets an entry for five formats, while B has none for
  // MediumRectangle.
  EXPECT_EQ(result->adNetworkA.formats.size(), 5u);
  EXPECT_EQ(result->adNetworkB.formats.count(AdFormat::MediumRectangle), 0u);
}

TEST(ServiceSettings, ErrorsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* field;
  };
  // Some values are wrong only in their place: collapsible_banner is refused for network A and
  // mrec for B, "throttled" is no outcome for initialize, and "Available" is no failure status.
  // Others break a range, such as a fill rate of 1.5 or a negative latency, or have the wrong JSON
  // type, such as the number "1" in quotes.
  const Case cases[] = {
      {R"({"adNetworkA": {"formats": {"inter": {"fillRate": 1.5}}}})", "adNetworkA.formats.inter.fillRate"},
      {R"({"adNetworkA": {"formats": {"collapsible_banner": {}}}})", "adNetworkA.formats.collapsible_banner"},
      {R"({"adNetworkB": {"formats": {"mrec": {}}}})", "adNetworkB.formats.mrec"},
      {R"({"adNetworkB": {"units": {"banner": 5}}})", "adNetworkB.units.banner"},
      {R"({"adNetworkB": {"formats": {"rewarded": {"reward": {"timing": "soon"}}}}})",
       "adNetworkB.formats.rewarded.reward.timing"},
      {R"({"adNetworkA": {"initialize": {"outcome": "throttled"}}})", "adNetworkA.initialize.outcome"},
      {R"({"adNetworkA": {"seed": -4}})", "adNetworkA.seed"},
      {R"({"adNetworkA": {"formats": {"banner": {"loadLatencySeconds": -1}}}})",
       "adNetworkA.formats.banner.loadLatencySeconds"},
      {R"({"remoteConfig": {"fetch": {"outcome": "sometimes"}}})", "remoteConfig.fetch.outcome"},
      {R"({"storeReview": {"launch": {"latencySeconds": "1"}}})", "storeReview.launch.latencySeconds"},
      {R"({"analytics": {"failureStatus": "Available"}})", "analytics.failureStatus"},
      {R"({"screen": {"width": "wide"}})", "screen.width"},
      {R"({"screen": {"safeArea": {"x": 0, "y": 0, "width": 2000, "height": 10}}})", "screen.safeArea.width"},
      {R"({"screen": []})", "screen"},
      {R"([])", "(root)"},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    folder.Write("services.json", c.json);
    // Created before the load, so that the error logged while loading is caught.
    LogCapture capture(LogLevel::Error);
    const ServiceSettingsResult result = LoadServiceSettings(folder.File("services.json"));
    ASSERT_FALSE(result.Ok());
    EXPECT_NE(result.Error().find(folder.File("services.json")), std::string::npos) << result.Error();
    // The quotes make the match exact: looking for 'screen' does not accept a message about
    // 'screen.width'.
    EXPECT_NE(result.Error().find(std::string("'") + c.field + "'"), std::string::npos) << result.Error();
    EXPECT_TRUE(capture.Contains(c.field, LogLevel::Error));
  }
  // Text that cannot be parsed has no field to name, so the message says only that it is not valid
  // JSON.
  folder.Write("services.json", "{not json");
  EXPECT_NE(LoadServiceSettings(folder.File("services.json")).Error().find("not valid JSON"), std::string::npos);
}

TEST(ServiceSettings, DamagedFilesAreErrorsNamingTheFile) {
  test::TempFolder folder;
  struct Case {
    std::string text;
    const char* fragment;
  };
  // These are limits of size and not of syntax: 1e400 exceeds a double, the nesting exceeds 256
  // levels, 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and 18446744073709551616 is
  // 2^64, one more than an unsigned 64-bit seed can hold.
  const Case cases[] = {
      {R"({"screen": {"dpi": 1e400}})", "not valid JSON"},
      {R"({"screen": )" + std::string(10000, '['), "damaged: nested deeper than 256"},
      {R"({"screen": {"width": 4294967297}})", "field 'screen.width'"},
      {R"({"adNetworkA": {"seed": 18446744073709551616}})", "field 'adNetworkA.seed'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fragment);
    folder.Write("services.json", c.text);
    LogCapture capture(LogLevel::Error);
    const ServiceSettingsResult result = LoadServiceSettings(folder.File("services.json"));
    ASSERT_FALSE(result.Ok());
    // rfind with position 0 can match only at the start, so this demands that the message begins
    // with the path.
    EXPECT_EQ(result.Error().rfind(folder.File("services.json"), 0), 0u) << result.Error();
    EXPECT_NE(result.Error().find(c.fragment), std::string::npos) << result.Error();
  }
  // A folder in the file's place is not "missing": it is refused, not read as defaults.
  std::filesystem::create_directories(folder.File("folder.json"));
  LogCapture capture(LogLevel::Error);
  const ServiceSettingsResult folderResult = LoadServiceSettings(folder.File("folder.json"));
  ASSERT_FALSE(folderResult.Ok());
  EXPECT_NE(folderResult.Error().find("not a regular file"), std::string::npos) << folderResult.Error();
}

TEST(ServiceSettings, UnknownFieldsWarnAndPartialObjectsKeepDefaults) {
  LogCapture capture;
  // Field names are case-sensitive: "fillrate" is an unknown field and its 1 must not replace the
  // 0.25 given for "fillRate".
  const ServiceSettingsResult result = ParseServiceSettings(
      nlohmann::json::parse(R"({"adNetworkA": {"formats": {"inter": {"fillRate": 0.25, "fillrate": 1}}},
                              "colour": "blue"})"),
      "inline");
  ASSERT_TRUE(result.Ok()) << result.Error();
  EXPECT_TRUE(capture.Contains("inline: unknown field 'adNetworkA.formats.inter.fillrate'"));
  EXPECT_TRUE(capture.Contains("unknown field 'colour'"));
  const AdFormatSettings& inter = result->adNetworkA.formats.at(AdFormat::Interstitial);
  EXPECT_DOUBLE_EQ(inter.fillRate, 0.25);
  // Giving one field of an object leaves its other fields at their defaults.
  EXPECT_DOUBLE_EQ(inter.loadLatencySeconds, AdFormatSettings{}.loadLatencySeconds);
  // The default failure code is one of network A's own error codes, set although the JSON does not
  // mention it.
  EXPECT_EQ(inter.loadFailureCode, static_cast<int>(NetworkAErrorCode::LoadFailed));
}

// The whole set from the content settings, started as the game starts them,
// with the data folder journals checked for masked unit ids.
TEST(Services, StartFromContentSettingsAndKeepUnitIdsAndKeysOutOfLogsAndFiles) {
  test::TempFolder folder;
  const ServiceSettingsResult loaded = LoadServiceSettings(kContentSettings);
  ASSERT_TRUE(loaded.Ok());
  // Debug level takes in the most detailed messages, and the capture starts before the services
  // exist so that their construction is covered too.
  LogCapture capture(LogLevel::Debug);
  Services services(*loaded, folder.Path());
  const AdNetworkSettings& a = loaded->adNetworkA;
  const std::string inter = a.unitIds.at(AdFormat::Interstitial);

  bool analyticsReady = false;
  services.analytics.CheckDependencies([&](DependencyStatus s) { analyticsReady = s == DependencyStatus::Available; });
  // The load is started from the initialisation callback, so it cannot run before the network is
  // ready.
  services.adNetworkA.Initialize(a.sdkKey,
                                 [&](const AdInitResult&) { services.adNetworkA.Load(AdFormat::Interstitial, inter); });
  bool bStarted = false;
  // This callback only posts a task, so bStarted also proves that BeginFrame drains the
  // dispatcher.
  services.adNetworkB.Initialize([&](const AdInitResult&) { services.dispatcher.Post([&] { bStarted = true; }); });
  // 600 frames of 1/60 s are 10 simulated seconds, which must cover the initialisation, the load
  // and the dependency check.
  for (int frame = 0; frame < 600; ++frame) services.BeginFrame(1.0 / 60.0);
  EXPECT_TRUE(analyticsReady);
  EXPECT_TRUE(bStarted);
  // Showing needs the ad loaded in the frames before. The next 10 s let it run through to being
  // hidden.
  services.adNetworkA.Show(AdFormat::Interstitial, inter, "interstitial");
  for (int frame = 0; frame < 600; ++frame) services.BeginFrame(1.0 / 60.0);
  services.adNetworkA.Load(AdFormat::Interstitial, "");  // refused: logs a warning

  // The key and the unit id must be non-empty for this search to work, because find locates an
  // empty string in every text.
  for (const auto& record : capture.Records()) {
    EXPECT_EQ(record.text.find(a.sdkKey), std::string::npos) << record.text;
    EXPECT_EQ(record.text.find(inter), std::string::npos) << record.text;
  }
  // The journal is read while the services are still alive, so its lines must reach the file
  // without waiting for their destruction.
  std::ifstream in(folder.File("ads.jsonl"));
  std::stringstream text;
  text << in.rdbuf();
  // Finding the hidden event proves that the ad was shown and journalled to the end; without it,
  // the missing id below would prove nothing.
  EXPECT_NE(text.str().find("\"action\":\"hidden\""), std::string::npos) << text.str();
  // The masked form must be there and the full id must not, so the unit stays recognisable without
  // being disclosed.
  EXPECT_NE(text.str().find(MaskSecret(inter)), std::string::npos);
  EXPECT_EQ(text.str().find(inter), std::string::npos);
  EXPECT_EQ(services.version.Get(), AppVersion::BuildVersion());
  EXPECT_EQ(services.screen.Height(), 2400);
}

}  // namespace
}  // namespace engine
