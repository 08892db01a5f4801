#pragma once
// Analytics stand-in: the dependency check answers as AnalyticsSettings say
// (available, a failure status, or never, after a latency on the ServiceClock);
// accepted events are kept in memory and appended, one JSON line each, to
// "<data folder>/analytics.jsonl". Main thread only.

#include "engine/services/IAnalyticsService.h"
#include "engine/services/ServiceClock.h"
#include "engine/services/ServiceSettings.h"

#include <fstream>

namespace engine {

class StandInAnalytics final : public IAnalyticsService {
 public:
  // An empty `dataFolder` keeps events in memory only.
  StandInAnalytics(ServiceClock& clock, const AnalyticsSettings& settings, const std::string& dataFolder);
  ~StandInAnalytics() override;
  StandInAnalytics(const StandInAnalytics&) = delete;
  StandInAnalytics& operator=(const StandInAnalytics&) = delete;

  void CheckDependencies(std::function<void(DependencyStatus)> onDone) override;
  bool IsReady() const override { return ready_; }
  AnalyticsLogStatus LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

  const std::vector<AnalyticsEvent>& Events() const { return events_; }
  const std::vector<AnalyticsEvent>& RefusedEvents() const { return refused_; }
  void ClearEvents();
  AnalyticsSettings& Settings() { return settings_; }
  const std::string& FilePath() const { return filePath_; }

 private:
  void Refuse(const std::string& name, const std::vector<AnalyticsParameter>& parameters, AnalyticsLogStatus status);
  void Append(const AnalyticsEvent& event);

  ServiceClock& clock_;
  AnalyticsSettings settings_;
  std::string filePath_;
  std::ofstream file_;
  bool fileTried_ = false;
  bool ready_ = false;
  std::vector<AnalyticsEvent> events_;
  std::vector<AnalyticsEvent> refused_;
};

}  // namespace engine
