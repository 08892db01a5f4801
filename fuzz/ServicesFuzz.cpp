// Service settings and remote values. The first byte chooses the input: even,
// a services.json; odd, the remote values file read by a fetch, whose values
// are then read in every form.

#include "FuzzSupport.h"
#include "engine/services/RemoteConfigValue.h"
#include "engine/services/ServiceClock.h"
#include "engine/services/ServiceSettingsLoader.h"
#include "engine/services/StandInRemoteConfig.h"

#include <cmath>

namespace {

// Both outcomes are checked: a refusal has to name the file in its message, and an accepted result
// has to hold finite screen numbers.
void FuzzSettings(std::string_view bytes) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "services.json";
  fuzz::WriteFile(file, bytes);
  engine::ServiceSettingsResult settings = engine::LoadServiceSettings(file.string());
  if (!settings) {
    fuzz::Check(settings.Error().find(file.string()) != std::string::npos,
                "error does not name the file: " + settings.Error());
    return;
  }
  fuzz::Check(std::isfinite(settings->screen.dpi) && std::isfinite(settings->screen.safeArea.width),
              "a screen value that is not finite was accepted");
}

// Takes one value file through the whole sequence of fetch, activate and read. The outcomes passed
// to the callbacks are ignored, because a refused file is as valid a result here as an accepted
// one.
void FuzzRemoteValues(std::string_view bytes) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "remote.json";
  fuzz::WriteFile(file, bytes);
  engine::ServiceClock clock;
  engine::RemoteConfigSettings settings;
  settings.valuesFile = file.string();
  // With both latencies at zero, each one-second step of the clock below leaves ample time for the
  // request made just before it.
  settings.fetch.latencySeconds = 0.0;
  settings.activate.latencySeconds = 0.0;
  engine::StandInRemoteConfig remote(clock, settings);
  remote.FetchAsync(0.0, [](engine::RemoteFetchStatus) {});
  clock.Advance(1.0);
  remote.ActivateAsync([](bool) {});
  clock.Advance(1.0);
  for (const std::string& key : remote.Keys()) {
    const engine::RemoteConfigValue value = remote.GetValue(key);
    (void)value.AsBool();
    (void)value.AsLong();
    (void)value.AsDouble();
  }
  // The same bytes also become a value directly, so the number conversions see them even when the
  // file yields no keys.
  const engine::RemoteConfigValue raw(std::string(bytes), engine::RemoteValueSource::Remote);
  (void)raw.AsLong();
  (void)raw.AsDouble();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  // Without a first byte there is nothing to choose by, and size - 1 would wrap around to a huge
  // length.
  if (size == 0) return 0;
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  if (data[0] % 2 == 0) {
    FuzzSettings(rest);
  } else {
    FuzzRemoteValues(rest);
  }
  return 0;
}
