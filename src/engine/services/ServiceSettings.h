#pragma once
// Tuning of every service stand-in, read from content/settings/services.json
// (see ServiceSettingsLoader). Defaults here are what a missing field means.

#include "engine/services/AdTypes.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// How a stand-in answers one kind of request. Throttled is only meaningful for
// a remote-configuration fetch.
enum class ServiceOutcome { Success, Failure, Throttled, Never };
const char* ServiceOutcomeKey(ServiceOutcome outcome);

struct ServiceResponseSettings {
  ServiceOutcome outcome = ServiceOutcome::Success;
  double latencySeconds = 0.0;
  int errorCode = 0;  // sent with a failure; meaning per service
  std::string message;
};

struct AdFormatSettings {
  double fillRate = 1.0;            // chance in [0, 1] that a load is filled
  double loadLatencySeconds = 1.0;  // request to loaded / load failed
  double showLatencySeconds = 0.2;  // show to displayed / display failed
  double displaySeconds = 5.0;      // displayed to closed (full screen), impression to collapse (views)
  double refreshSeconds = 30.0;     // views with auto-refresh reload this long after each answer
  bool neverAnswers = false;        // loads and shows of this format are swallowed
  int failNextLoads = 0;            // the next N loads fail with loadFailureCode
  int loadFailureCode = 0;
  int failNextShows = 0;  // the next N shows fail to display with showFailureCode
  int showFailureCode = 0;
  double revenuePerImpression = 0.0;  // in `currency`, per displayed advert
  std::string currency = "USD";
  std::string precision = "estimated";
  std::string servingNetwork;  // the name a callback gives as the network that served
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
  RewardTiming rewardTiming = RewardTiming::BeforeClose;
  bool clickThrough = false;  // the simulated user taps every displayed advert
};

struct AdNetworkSettings {
  std::string sdkKey;
  uint64_t seed = 1;
  std::map<AdFormat, std::string> unitIds;  // what the game's ad configuration reads
  ServiceResponseSettings initialize;
  double adaptiveBannerHeightDp = 50.0;
  std::map<AdFormat, AdFormatSettings> formats;  // only the formats the network serves
};
// Defaults of the two networks: every format they serve, filled, with their own error codes.
AdNetworkSettings DefaultAdNetworkASettings();
AdNetworkSettings DefaultAdNetworkBSettings();

struct AnalyticsSettings {
  ServiceResponseSettings dependencyCheck{ServiceOutcome::Success, 0.3, 0, ""};
  std::string failureStatus = "UnavailableOther";  // DependencyStatus name reported on failure
  bool writeFile = true;                           // analytics.jsonl in the data folder, when one is given
};

struct RemoteConfigSettings {
  std::string valuesFile;  // JSON object of remote values; relative to the settings file
  ServiceResponseSettings setDefaults{ServiceOutcome::Success, 0.05, 0, ""};
  ServiceResponseSettings fetch{ServiceOutcome::Success, 0.8, 0, ""};
  ServiceResponseSettings activate{ServiceOutcome::Success, 0.05, 0, ""};
  double throttleSeconds = 3600.0;
};

struct StoreReviewSettings {
  ServiceResponseSettings request{ServiceOutcome::Success, 0.3, 0, ""};
  ServiceResponseSettings launch{ServiceOutcome::Success, 1.0, 0, ""};
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };
const char* ScreenOrientationKey(ScreenOrientation orientation);

// Pixels, origin at the bottom-left corner of the screen, y up.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  bool operator==(const PixelRect&) const = default;
};

struct ScreenSettings {
  int width = 1080;
  int height = 2400;
  float dpi = 420.0f;
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  PixelRect safeArea{0.0f, 0.0f, 1080.0f, 2304.0f};  // a 96 px notch band at the top
  int visibleFrameHeight = 2400;                     // no soft keyboard up
};

struct ServiceSettings {
  AdNetworkSettings adNetworkA = DefaultAdNetworkASettings();
  AdNetworkSettings adNetworkB = DefaultAdNetworkBSettings();
  AnalyticsSettings analytics;
  RemoteConfigSettings remoteConfig;
  StoreReviewSettings storeReview;
  ScreenSettings screen;
  std::string appVersion;      // empty: the build's version
  bool writeAdJournal = true;  // ads.jsonl in the data folder, when one is given
};

}  // namespace engine
