/*
 * Builds the default settings of both ad networks and gives the text keys for outcomes and
 * orientations. Each network builder fills its format map through FormatDefaults, one entry per
 * served format. The maps differ: medium rectangles appear only for network A, collapsible banners
 * only for network B.
 */
#include "engine/services/ServiceSettings.h"

#include "engine/services/AdNetworkATypes.h"
#include "engine/services/AdNetworkBTypes.h"

namespace engine {
namespace {
// Takes just the fields that vary by format or network. The rest keep their struct initialisers,
// such as a fill rate of 1.0 and a load latency of one second.
AdFormatSettings FormatDefaults(double revenue, std::string servingNetwork, int loadCode, int showCode) {
  AdFormatSettings s;
  s.revenuePerImpression = revenue;
  s.servingNetwork = std::move(servingNetwork);
  s.loadFailureCode = loadCode;
  s.showFailureCode = showCode;
  return s;
}
}  // namespace

const char* ServiceOutcomeKey(ServiceOutcome outcome) {
  switch (outcome) {
    case ServiceOutcome::Success:
      return "success";
    case ServiceOutcome::Failure:
      return "failure";
    case ServiceOutcome::Throttled:
      return "throttled";
    case ServiceOutcome::Never:
      return "never";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "unknown";
}

const char* ScreenOrientationKey(ScreenOrientation orientation) {
  switch (orientation) {
    case ScreenOrientation::Portrait:
      return "portrait";
    case ScreenOrientation::PortraitUpsideDown:
      return "portrait_upside_down";
    case ScreenOrientation::LandscapeLeft:
      return "landscape_left";
    case ScreenOrientation::LandscapeRight:
      return "landscape_right";
  }
  return "unknown";
}

AdNetworkSettings DefaultAdNetworkASettings() {
  AdNetworkSettings s;
  s.seed = 1;
  // Positional order is outcome, latency in seconds, error code, message, so this is a success
  // after half a second.
  s.initialize = {ServiceOutcome::Success, 0.5, 0, ""};
  // Failure codes are stored as plain int because both networks share one settings struct while
  // each has its own error enum. This network tells a failed load from a failed display.
  const int load = static_cast<int>(NetworkAErrorCode::LoadFailed);
  const int show = static_cast<int>(NetworkAErrorCode::DisplayFailed);
  s.formats[AdFormat::AppOpen] = FormatDefaults(0.001, "standin_a", load, show);
  s.formats[AdFormat::Interstitial] = FormatDefaults(0.002, "standin_a", load, show);
  s.formats[AdFormat::Rewarded] = FormatDefaults(0.01, "standin_a", load, show);
  s.formats[AdFormat::Banner] = FormatDefaults(0.0002, "standin_a", load, show);
  s.formats[AdFormat::MediumRectangle] = FormatDefaults(0.0005, "standin_a", load, show);
  return s;
}

AdNetworkSettings DefaultAdNetworkBSettings() {
  AdNetworkSettings s;
  s.seed = 2;
  s.initialize = {ServiceOutcome::Success, 0.5, 0, ""};
  // One code serves both load and show failures here, so the code alone does not tell which step
  // failed.
  const int code = static_cast<int>(NetworkBErrorCode::Internal);
  s.formats[AdFormat::AppOpen] = FormatDefaults(0.001, "standin_b", code, code);
  s.formats[AdFormat::Interstitial] = FormatDefaults(0.002, "standin_b", code, code);
  // Revenue is per single impression: one rewarded advert at 0.01 brings as much as fifty banners
  // at 0.0002.
  s.formats[AdFormat::Rewarded] = FormatDefaults(0.01, "standin_b", code, code);
  s.formats[AdFormat::Banner] = FormatDefaults(0.0002, "standin_b", code, code);
  s.formats[AdFormat::CollapsibleBanner] = FormatDefaults(0.0003, "standin_b", code, code);
  return s;
}

}  // namespace engine
