#pragma once
// Records of the analytics service: an event is a name and an ordered list of
// parameters, each a text, a 64-bit integer or a double.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;

  static AnalyticsParameter Text(std::string name, std::string value) {
    return {std::move(name), AnalyticsValue(std::in_place_type<std::string>, std::move(value))};
  }
  static AnalyticsParameter Integer(std::string name, int64_t value) {
    return {std::move(name), AnalyticsValue(std::in_place_type<int64_t>, value)};
  }
  static AnalyticsParameter Double(std::string name, double value) {
    return {std::move(name), AnalyticsValue(std::in_place_type<double>, value)};
  }
  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  double time = 0.0;  // ServiceClock time
  std::string name;
  std::vector<AnalyticsParameter> parameters;
};

// Result of the services' dependency check; 0 means the services can be used.
enum class DependencyStatus : int {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableMissing = 2,
  UnavailableUpdateRequired = 3,
  UnavailableOther = 4,
};
const char* DependencyStatusName(DependencyStatus status);
bool ParseDependencyStatus(const std::string& name, DependencyStatus& out);

enum class AnalyticsLogStatus {
  Logged,
  NotReady,            // before a successful dependency check: refused, not queued
  InvalidName,         // empty event name or parameter name
  DuplicateParameter,  // two parameters of one event share a name
};
const char* AnalyticsLogStatusName(AnalyticsLogStatus status);

}  // namespace engine
