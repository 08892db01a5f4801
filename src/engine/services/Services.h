#pragma once
// One of every outside service, built from ServiceSettings. The frame loop calls
// BeginFrame once at the start of each frame: it drains the main-thread
// dispatcher (work posted during the previous frame, network B's re-posted
// callbacks among it), then advances the service clock by the unscaled frame
// time, which fires due stand-in callbacks (network A's, analytics, remote
// configuration and store review directly; network B's on its worker).

#include "engine/services/AdRequestJournal.h"
#include "engine/services/AppVersion.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/ScreenMetrics.h"
#include "engine/services/ServiceClock.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/StandInAdNetworkA.h"
#include "engine/services/StandInAdNetworkB.h"
#include "engine/services/StandInAnalytics.h"
#include "engine/services/StandInRemoteConfig.h"
#include "engine/services/StandInStoreReview.h"
#include "engine/services/UrlOpener.h"

#include <string>

namespace engine {

struct Services {
  // `dataFolder`: where analytics.jsonl and ads.jsonl are appended; empty: memory only.
  explicit Services(const ServiceSettings& settings = {}, const std::string& dataFolder = {});
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  void BeginFrame(double unscaledDeltaSeconds);

  // Declaration order is construction order: the clock and journal outlive every stand-in.
  ServiceSettings settings;
  ServiceClock clock;
  MainThreadDispatcher dispatcher;
  ScreenMetrics screen;
  AdRequestJournal adJournal;
  StandInAdNetworkA adNetworkA;
  StandInAdNetworkB adNetworkB;
  StandInAnalytics analytics;
  StandInRemoteConfig remoteConfig;
  StandInStoreReview storeReview;
  UrlOpener urls;
  AppVersion version;
};

}  // namespace engine
