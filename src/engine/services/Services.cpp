/*
 * Builds the hub of outside services around one shared clock and steps it once per frame.
 */
#include "engine/services/Services.h"

#include <filesystem>

namespace engine {

// The initialisers read the member `settings`, not the argument, so it must stay declared first.
Services::Services(const ServiceSettings& serviceSettings, const std::string& dataFolder)
    : settings(serviceSettings),
      screen(settings.screen),
      adJournal(clock),
      adNetworkA(clock, adJournal, settings.adNetworkA),
      adNetworkB(clock, screen, adJournal, settings.adNetworkB),
      analytics(clock, settings.analytics, dataFolder),
      remoteConfig(clock, settings.remoteConfig),
      storeReview(clock, settings.storeReview) {
  if (!dataFolder.empty() && settings.writeAdJournal) {
    adJournal.OpenFile((std::filesystem::path(dataFolder) / "ads.jsonl").string());
  }
  version.Set(settings.appVersion);
}

void Services::BeginFrame(double unscaledDeltaSeconds) {
  // Work posted while the clock advances waits for the next frame's drain.
  dispatcher.Drain();
  clock.Advance(unscaledDeltaSeconds);
}

}  // namespace engine
