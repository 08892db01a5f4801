/*
 * Keeps configuration values in three layers: defaults_, fetched_ and active_. A fetch reads the
 * values file into fetched_ and raises fetchedVersion_, activation copies that layer into active_,
 * and lookups try active_ before defaults_. Fetched values therefore stay invisible to GetValue
 * and Keys until they are activated. Each asynchronous call copies its response settings on entry,
 * so later edits through Settings() don't alter the outcome or latency of an answer already
 * scheduled.
 */
#include "engine/services/StandInRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/core/serialization/JsonText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>

namespace engine {

StandInRemoteConfig::StandInRemoteConfig(ServiceClock& clock, const RemoteConfigSettings& settings)
    : clock_(clock), settings_(settings) {}

// The scheduled lambdas use `this`, so none may remain on the clock after destruction.
StandInRemoteConfig::~StandInRemoteConfig() { clock_.CancelAll(this); }

void StandInRemoteConfig::SetDefaultsAsync(const std::map<std::string, RemoteConfigDefault>& defaults,
                                           std::function<void(bool ok)> onDone) {
  const ServiceResponseSettings response = settings_.setDefaults;
  if (response.outcome == ServiceOutcome::Never) return;
  std::map<std::string, std::string> texts;
  // Converted to text before scheduling, so the caller's map need not outlive the call.
  for (const auto& [key, value] : defaults) texts[key] = RemoteConfigDefaultText(value);
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, ok = response.outcome == ServiceOutcome::Success, texts = std::move(texts), onDone = std::move(onDone)] {
        if (ok) {
          // Replaces the whole set: a key missing from the new defaults is gone, not merged with
          // the old ones.
          defaults_ = texts;
        } else {
          Log::Warning("RemoteConfig: setting {} defaults failed", texts.size());
        }
        if (onDone) onDone(ok);
      },
      this);
}

// Returns true with `out` untouched when no file is configured, which counts as a successful fetch
// of zero values. An unreadable file, invalid JSON or a root that isn't an object gives false,
// also before `out` is written.
bool StandInRemoteConfig::ReadValuesFile(std::map<std::string, std::string>& out) const {
  if (settings_.valuesFile.empty()) return true;  // a service with no remote values
  const std::string& file = settings_.valuesFile;
  Result<std::string> text = ReadRegularFile(file, file);
  if (!text) {
    Log::Warning("RemoteConfig: cannot read remote values: {}", text.Error());
    return false;
  }
  Result<nlohmann::json> root = ParseJsonSafely<nlohmann::json>(*text, file);
  if (!root) {
    Log::Warning("RemoteConfig: {}", root.Error());
    return false;
  }
  if (!root->is_object()) {
    Log::Warning("RemoteConfig: '{}' is not a JSON object of remote values", file);
    return false;
  }
  for (const auto& [key, value] : root->items()) {
    // Strings are stored without JSON quotes; other values keep their JSON text, so true becomes
    // "true" and [1,2] becomes "[1,2]".
    out[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return true;
}

void StandInRemoteConfig::FetchAsync(double cacheAgeSeconds, std::function<void(RemoteFetchStatus)> onDone) {
  const ServiceResponseSettings response = settings_.fetch;
  const double now = clock_.Now();
  // Set before the Never check, so a fetch that gets no answer leaves the status Pending.
  info_.lastFetchStatus = LastFetchStatus::Pending;
  if (response.outcome == ServiceOutcome::Never) return;
  // With fetchTime 100 and a cache age of 60, a fetch at 150 is served from the cache and one at
  // 160 reads the file again. An age of zero or less bypasses the cache.
  const bool cached = hasFetched_ && cacheAgeSeconds > 0.0 && now - info_.fetchTime < cacheAgeSeconds;
  ServiceOutcome outcome = response.outcome;
  // An open throttle window overrides the configured outcome and also beats the cache.
  if (now < info_.throttledEndTime) outcome = ServiceOutcome::Throttled;  // still in the window
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, outcome, cached, onDone = std::move(onDone)] {
        RemoteFetchStatus status = RemoteFetchStatus::Success;
        // A cached success matches none of these branches: it reports Success but leaves fetched_,
        // its version and fetchTime alone, so it gives activation nothing new.
        if (outcome == ServiceOutcome::Success && !cached) {
          std::map<std::string, std::string> values;
          // Read into a local map first, so a failed read keeps the previously fetched values.
          if (ReadValuesFile(values)) {
            fetched_ = std::move(values);
            ++fetchedVersion_;
            hasFetched_ = true;
            info_.fetchTime = clock_.Now();
          } else {
            status = RemoteFetchStatus::Failure;
          }
        } else if (outcome == ServiceOutcome::Throttled) {
          status = RemoteFetchStatus::Throttled;
          // Only a throttled answer outside a window opens one. With throttleSeconds 60, an answer
          // at 100 sets the end to 160, and another at 130 doesn't extend it.
          if (clock_.Now() >= info_.throttledEndTime) {
            info_.throttledEndTime = clock_.Now() + settings_.throttleSeconds;
          }
        } else if (outcome != ServiceOutcome::Success) {
          status = RemoteFetchStatus::Failure;
        }
        switch (status) {
          case RemoteFetchStatus::Success:
            info_.lastFetchStatus = LastFetchStatus::Success;
            break;
          case RemoteFetchStatus::Failure:
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.failureReason = FetchFailureReason::Error;
            break;
          case RemoteFetchStatus::Throttled:
            // LastFetchStatus records throttling as a Failure; failureReason tells the two apart.
            info_.lastFetchStatus = LastFetchStatus::Failure;
            info_.failureReason = FetchFailureReason::Throttled;
            break;
        }
        if (onDone) onDone(status);
      },
      this);
}

void StandInRemoteConfig::ActivateAsync(std::function<void(bool activated)> onDone) {
  const ServiceResponseSettings response = settings_.activate;
  if (response.outcome == ServiceOutcome::Never) return;
  clock_.ScheduleAfter(
      response.latencySeconds,
      [this, ok = response.outcome == ServiceOutcome::Success, onDone = std::move(onDone)] {
        bool activated = false;
        // Versions tell whether anything new was fetched: 2 against 1 copies and reports true, and
        // a repeated call then compares 2 with 2 and reports false.
        if (ok && fetchedVersion_ > activeVersion_) {
          active_ = fetched_;
          activeVersion_ = fetchedVersion_;
          activated = true;
        }
        if (onDone) onDone(activated);
      },
      this);
}

RemoteConfigValue StandInRemoteConfig::GetValue(const std::string& key) const {
  if (auto found = active_.find(key); found != active_.end()) {
    return {found->second, RemoteValueSource::Remote};
  }
  if (auto found = defaults_.find(key); found != defaults_.end()) {
    return {found->second, RemoteValueSource::Default};
  }
  // A key in neither layer yields a default-constructed value.
  return {};
}

std::vector<std::string> StandInRemoteConfig::Keys() const {
  // The set removes keys present in both layers and returns the names sorted.
  std::set<std::string> keys;
  for (const auto& entry : defaults_) keys.insert(entry.first);
  for (const auto& entry : active_) keys.insert(entry.first);
  return {keys.begin(), keys.end()};
}

}  // namespace engine
