#pragma once
// Records of the remote-configuration service.

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// Static: the key is unknown (no default, nothing fetched); Default: the value
// registered with SetDefaultsAsync; Remote: a fetched value that was activated.
enum class RemoteValueSource { Static, Default, Remote };
const char* RemoteValueSourceName(RemoteValueSource source);

using RemoteConfigDefault = std::variant<bool, int64_t, double, std::string>;
// The text form a default is stored in: "true"/"false", decimal digits, the
// shortest text that reads back as the same double, or the text itself.
std::string RemoteConfigDefaultText(const RemoteConfigDefault& value);

// What a fetch reports to its callback.
enum class RemoteFetchStatus { Success, Failure, Throttled };
const char* RemoteFetchStatusName(RemoteFetchStatus status);

enum class LastFetchStatus : int { Success = 0, Failure = 1, Pending = 2, NoFetchYet = 3 };
enum class FetchFailureReason : int { Invalid = 0, Throttled = 1, Error = 2 };

struct RemoteFetchInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
  FetchFailureReason failureReason = FetchFailureReason::Invalid;
  double throttledEndTime = 0.0;  // ServiceClock time; set by a throttled fetch
  double fetchTime = 0.0;         // ServiceClock time of the last successful fetch
};

}  // namespace engine
