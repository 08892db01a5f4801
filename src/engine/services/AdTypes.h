#pragma once
// Records shared by both ad network interfaces.

#include <string>

namespace engine {

enum class AdFormat { AppOpen, Interstitial, Rewarded, Banner, CollapsibleBanner, MediumRectangle };
inline constexpr int kAdFormatCount = 6;

// "app_open", "inter", "rewarded", "banner", "collapsible_banner", "mrec": the
// keys of services.json and the journal.
const char* AdFormatKey(AdFormat format);
bool ParseAdFormatKey(const std::string& key, AdFormat& out);
bool IsFullScreenFormat(AdFormat format);

// What a call into a network returns at once. Arguments the network cannot take
// are refused here, nothing is scheduled and no callback follows; every other
// outcome (fill, no fill, errors of the network) arrives through the callbacks.
enum class AdCallStatus {
  Ok,
  InvalidArgument,    // empty unit id, a position outside the network's values, ...
  UnsupportedFormat,  // the network does not serve this format through this call
  NotFound,           // unknown unit, view or advert handle (destroyed, never made)
  AlreadyExists,      // a view for this unit is already made
  AlreadyInProgress,  // the same request is still being answered
};
const char* AdCallStatusName(AdCallStatus status);

struct AdCallResult {
  AdCallStatus status = AdCallStatus::Ok;
  std::string message;
  bool Ok() const { return status == AdCallStatus::Ok; }
};

struct AdInitResult {
  bool success = false;
  int errorCode = 0;
  std::string message;
};

enum class RewardTiming { BeforeClose, AfterClose, Never };

}  // namespace engine
