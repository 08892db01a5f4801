#pragma once
// Remote-configuration stand-in: the "remote" values are a local JSON object
// file (RemoteConfigSettings::valuesFile), read afresh by every fetch that
// succeeds; fetch, activate and set-defaults answer after their latencies on
// the ServiceClock, on the main thread, with the configured outcome.

#include "engine/services/IRemoteConfigService.h"
#include "engine/services/ServiceClock.h"
#include "engine/services/ServiceSettings.h"

#include <map>

namespace engine {

class StandInRemoteConfig final : public IRemoteConfigService {
 public:
  StandInRemoteConfig(ServiceClock& clock, const RemoteConfigSettings& settings);
  ~StandInRemoteConfig() override;
  StandInRemoteConfig(const StandInRemoteConfig&) = delete;
  StandInRemoteConfig& operator=(const StandInRemoteConfig&) = delete;

  void SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>& defaults,
                        std::function<void(bool ok)> onDone) override;
  void FetchAsync(double cacheAgeSeconds, std::function<void(RemoteFetchStatus)> onDone) override;
  void ActivateAsync(std::function<void(bool activated)> onDone) override;
  RemoteConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;
  RemoteFetchInfo GetInfo() const override { return info_; }

  RemoteConfigSettings& Settings() { return settings_; }

 private:
  bool ReadValuesFile(std::map<std::string, std::string>& out) const;

  ServiceClock& clock_;
  RemoteConfigSettings settings_;
  std::map<std::string, std::string> defaults_;
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
  uint64_t fetchedVersion_ = 0;
  uint64_t activeVersion_ = 0;
  bool hasFetched_ = false;
  RemoteFetchInfo info_;
};

}  // namespace engine
