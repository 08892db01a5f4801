#pragma once
// The analytics service as the game calls it. The dependency check answers on
// the main thread; until it has answered Available every event is refused.

#include "engine/services/AnalyticsTypes.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class IAnalyticsService {
 public:
  virtual ~IAnalyticsService() = default;

  virtual void CheckDependencies(std::function<void(DependencyStatus)> onDone) = 0;
  virtual bool IsReady() const = 0;
  virtual AnalyticsLogStatus LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace engine
