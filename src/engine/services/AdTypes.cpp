/*
 * Converts ad formats to and from their text keys, picks out the full-screen formats and names
 * call statuses. One table serves both directions, so a key that was written reads back as the
 * same format.
 */
#include "engine/services/AdTypes.h"

namespace engine {
namespace {
// Indexed by the enumerator's value, e.g. 2 is Rewarded and gives "rewarded"; reordering AdFormat
// means reordering this table.
constexpr const char* kFormatKeys[kAdFormatCount] = {"app_open",           "inter", "rewarded", "banner",
                                                     "collapsible_banner", "mrec"};
}  // namespace

const char* AdFormatKey(AdFormat format) {
  const int index = static_cast<int>(format);
  return index >= 0 && index < kAdFormatCount ? kFormatKeys[index] : "unknown";
}

bool ParseAdFormatKey(const std::string& key, AdFormat& out) {
  for (int i = 0; i < kAdFormatCount; ++i) {
    if (key == kFormatKeys[i]) {
      out = static_cast<AdFormat>(i);
      return true;
    }
  }
  // The match is exact, case included, and an unknown key leaves `out` untouched.
  return false;
}

bool IsFullScreenFormat(AdFormat format) {
  return format == AdFormat::AppOpen || format == AdFormat::Interstitial || format == AdFormat::Rewarded;
}

const char* AdCallStatusName(AdCallStatus status) {
  switch (status) {
    case AdCallStatus::Ok:
      return "Ok";
    case AdCallStatus::InvalidArgument:
      return "InvalidArgument";
    case AdCallStatus::UnsupportedFormat:
      return "UnsupportedFormat";
    case AdCallStatus::NotFound:
      return "NotFound";
    case AdCallStatus::AlreadyExists:
      return "AlreadyExists";
    case AdCallStatus::AlreadyInProgress:
      return "AlreadyInProgress";
  }
  return "Unknown";
}

}  // namespace engine
