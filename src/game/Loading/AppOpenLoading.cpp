/*
 * Counts the launch, then decides whether start-up waits for an app-open advert. OnLocalDataLoaded
 * either ends the step or sets waiting, which lets the timer in Update run. The timeout and a
 * successful load compete, and the first one clears waiting; after a load, the show callback ends
 * the step. Every ending goes through DoneTry, which raises eventDoneTry and deactivates the
 * object.
 */
#include "Loading/AppOpenLoading.h"

#include "Vorlag/Ads/TAdAppOpen.h"
#include "Vorlag/Ads/VorlagAdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <limits>

namespace game {

void AppOpenLoading::Start() { Progress::Write(progress, 0.0f); }

void AppOpenLoading::Update() {
  if (!waiting) return;
  // Tested before the division below, so a total of 0 ends the step instead of dividing by zero.
  // With the default of 5 seconds, 2.5 seconds waited writes 0.5.
  if (waitedDuration >= waitTotalDuration) {
    DoneTry();
    return;
  }
  waitedDuration += engine::Time::DeltaTime();
  Progress::Write(progress, waitedDuration / waitTotalDuration);
}

void AppOpenLoading::OnLocalDataLoaded() {
  // Counted once the saved values are in, so a save-enabled counter is
  // written at once; the first start of a fresh install sees 1.
  const int launches = refSessionCount.Value();
  // Stops at the largest int, because one more would be signed overflow.
  refSessionCount.Value(launches < std::numeric_limits<int>::max() ? launches + 1 : launches);
  // A stored count of 0 becomes 1 and skips the advert; a stored 1 becomes 2 and waits, unless ads
  // are disabled or removed.
  if (refAdDisabled.Value() || refAdRemoved.Value() || refSessionCount.Value() <= 1) {
    DoneTry();
    return;
  }
  waiting = true;
}

void AppOpenLoading::OnAppOpenLoaded(const AdResult& result) {
  // A load that arrives after the timeout is ignored. A failed load is ignored too, which leaves
  // the timer to end the step.
  if (!waiting || result.type != AdResultType::Success) return;
  waiting = false;  // the timer stops; the show's callback ends the step
  VorlagAdManager* manager = VorlagAdManager::Instance();
  TAdAppOpen* appOpen = manager ? manager->appOpen.Get() : nullptr;
  if (!appOpen) {
    // Nobody would call back, and the timer is stopped: end the step here.
    engine::Log::Warning("AppOpenLoading on '{}': an app-open advert loaded but the ad manager has no app-open format",
                         GetGameObject().GetName());
    DoneTry();
    return;
  }
  // The callback holds a Ref and tests it, so a result that arrives when the component is gone
  // does nothing.
  engine::Ref<AppOpenLoading> self(this);
  appOpen->Show(placement, [self](const AdResult& shown) {
    if (AppOpenLoading* step = self.Get()) step->OnAppOpenAdShowed(shown);
  });
}

void AppOpenLoading::OnAppOpenAdShowed(const AdResult& result) {
  // Only the placement is compared, so a show that failed also ends the step.
  if (result.placement == placement) DoneTry();
}

void AppOpenLoading::DoneTry() {
  waiting = false;
  eventDoneTry.Invoke();
  Progress::Write(progress, 1.0f);
  GetGameObject().SetActive(false);
}

void AppOpenLoading::Describe(engine::TypeBuilder<AppOpenLoading>& type) {
  type.Field("refAdDisabled", &AppOpenLoading::refAdDisabled)
      .Field("refAdRemoved", &AppOpenLoading::refAdRemoved)
      .Field("refSessionCount", &AppOpenLoading::refSessionCount)
      .Field("waitTotalDuration", &AppOpenLoading::waitTotalDuration)
      .RuntimeState("waitedDuration", &AppOpenLoading::waitedDuration)
      .RuntimeState("waiting", &AppOpenLoading::waiting)
      .Field("eventDoneTry", &AppOpenLoading::eventDoneTry)
      .Field("progress", &AppOpenLoading::progress)
      .Field("placement", &AppOpenLoading::placement)
      .Operation("OnLocalDataLoaded", &AppOpenLoading::OnLocalDataLoaded)
      .Operation("OnAppOpenLoaded", &AppOpenLoading::OnAppOpenLoaded)
      .Operation("OnAppOpenAdShowed", &AppOpenLoading::OnAppOpenAdShowed)
      .Operation("DoneTry", &AppOpenLoading::DoneTry);
}

}  // namespace game
