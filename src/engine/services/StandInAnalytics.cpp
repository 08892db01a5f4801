/*
 * Simulates an analytics service whose answers are timed by the ServiceClock. A dependency check
 * that reports Available opens the gate; until then LogEvent turns events away. An accepted event
 * is stored in events_ and then passed to Append, which may write it to the file, while a refused
 * one is stored in refused_ with a warning.
 */
#include "engine/services/StandInAnalytics.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>

namespace engine {

StandInAnalytics::StandInAnalytics(ServiceClock& clock, const AnalyticsSettings& settings,
                                   const std::string& dataFolder)
    : clock_(clock), settings_(settings) {
  if (!dataFolder.empty()) filePath_ = (std::filesystem::path(dataFolder) / "analytics.jsonl").string();
}

// Pending callbacks capture `this`, so they are withdrawn by owner before the members go.
StandInAnalytics::~StandInAnalytics() { clock_.CancelAll(this); }

void StandInAnalytics::CheckDependencies(std::function<void(DependencyStatus)> onDone) {
  const ServiceResponseSettings response = settings_.dependencyCheck;
  // With Never, onDone is dropped uncalled and ready_ keeps its value.
  if (response.outcome == ServiceOutcome::Never) return;
  DependencyStatus status = DependencyStatus::Available;
  if (response.outcome != ServiceOutcome::Success) {
    // A configured failure must not come out as Available, so text that doesn't parse, or that
    // parses to Available, becomes UnavailableOther.
    if (!ParseDependencyStatus(settings_.failureStatus, status) || status == DependencyStatus::Available) {
      status = DependencyStatus::UnavailableOther;
    }
  }
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, status, onDone = std::move(onDone)] {
        // Set before onDone runs, so the callback can already log events. A later failing check
        // doesn't clear it.
        if (status == DependencyStatus::Available) ready_ = true;
        if (onDone) onDone(status);
      },
      this);
}

void StandInAnalytics::Refuse(const std::string& name, const std::vector<AnalyticsParameter>& parameters,
                              AnalyticsLogStatus status) {
  Log::Warning("Analytics: event '{}' refused ({})", name, AnalyticsLogStatusName(status));
  refused_.push_back({clock_.Now(), name, parameters});
}

AnalyticsLogStatus StandInAnalytics::LogEvent(const std::string& name,
                                              const std::vector<AnalyticsParameter>& parameters) {
  if (!ready_) {
    Refuse(name, parameters, AnalyticsLogStatus::NotReady);
    return AnalyticsLogStatus::NotReady;
  }
  std::set<std::string> seen;
  bool badName = name.empty();
  bool duplicate = false;
  for (const auto& parameter : parameters) {
    if (parameter.name.empty()) badName = true;
    // insert() reports false in `second` for a name already seen: "a", "b", "a" is a duplicate. An
    // empty name takes precedence when both faults occur.
    if (!seen.insert(parameter.name).second) duplicate = true;
  }
  if (badName || duplicate) {
    const auto status = badName ? AnalyticsLogStatus::InvalidName : AnalyticsLogStatus::DuplicateParameter;
    Refuse(name, parameters, status);
    return status;
  }
  events_.push_back({clock_.Now(), name, parameters});
  Append(events_.back());
  return AnalyticsLogStatus::Logged;
}

void StandInAnalytics::Append(const AnalyticsEvent& event) {
  if (filePath_.empty() || !settings_.writeFile) return;
  if (!fileTried_) {
    // The file gets one opening attempt per object; after a failure later events skip the file
    // without another warning.
    fileTried_ = true;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(filePath_).parent_path(), error);
    file_.open(filePath_, std::ios::app);
    if (!file_) Log::Warning("Analytics: cannot append to '{}'; events stay in memory", filePath_);
  }
  if (!file_) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (const auto& parameter : event.parameters) {
    // Visiting the variant lets each value keep its own JSON type instead of becoming text.
    std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
  }
  nlohmann::ordered_json line;
  line["time"] = event.time;
  line["name"] = event.name;
  line["params"] = std::move(params);
  file_ << line.dump() << '\n';
  // Flushed per event, so lines already logged don't wait in the stream's buffer if the program
  // stops abruptly.
  file_.flush();
}

void StandInAnalytics::ClearEvents() {
  events_.clear();
  refused_.clear();
}

}  // namespace engine
