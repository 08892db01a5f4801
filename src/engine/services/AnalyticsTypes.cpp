/*
 * Converts dependency check results to and from text, and names the outcomes of logging an event.
 */
#include "engine/services/AnalyticsTypes.h"

namespace engine {
namespace {
// In the order of DependencyStatus, whose values 0 to 4 are the indexes; the bound of 5 in both
// functions below has to follow the table's length.
constexpr const char* kStatusNames[] = {"Available", "UnavailableDisabled", "UnavailableMissing",
                                        "UnavailableUpdateRequired", "UnavailableOther"};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
  const int index = static_cast<int>(status);
  return index >= 0 && index < 5 ? kStatusNames[index] : "Unknown";
}

bool ParseDependencyStatus(const std::string& name, DependencyStatus& out) {
  for (int i = 0; i < 5; ++i) {
    if (name == kStatusNames[i]) {
      out = static_cast<DependencyStatus>(i);
      return true;
    }
  }
  // `out` keeps its value here; the fallback text "Unknown" is not in the table and so does not
  // parse.
  return false;
}

const char* AnalyticsLogStatusName(AnalyticsLogStatus status) {
  switch (status) {
    case AnalyticsLogStatus::Logged:
      return "Logged";
    case AnalyticsLogStatus::NotReady:
      return "NotReady";
    case AnalyticsLogStatus::InvalidName:
      return "InvalidName";
    case AnalyticsLogStatus::DuplicateParameter:
      return "DuplicateParameter";
  }
  return "Unknown";
}

}  // namespace engine
