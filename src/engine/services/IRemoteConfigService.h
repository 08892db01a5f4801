#pragma once
// The remote-configuration service as the game calls it. Every continuation
// runs on the main thread. Values fetched become readable only once activated.

#include "engine/services/RemoteConfigValue.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

class IRemoteConfigService {
 public:
  virtual ~IRemoteConfigService() = default;

  // Registers the defaults (replacing earlier ones) when the task completes.
  virtual void SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>& defaults,
                                std::function<void(bool ok)> onDone) = 0;
  // Fetches unless a successful fetch is younger than `cacheAgeSeconds` (0: always fetch).
  virtual void FetchAsync(double cacheAgeSeconds, std::function<void(RemoteFetchStatus)> onDone) = 0;
  // Makes the last fetched values the active ones; true when something new was activated.
  virtual void ActivateAsync(std::function<void(bool activated)> onDone) = 0;
  virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual RemoteFetchInfo GetInfo() const = 0;
};

}  // namespace engine
