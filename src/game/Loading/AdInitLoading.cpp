/*
 * Polls the ad manager until it reports that it is initialized, then raises eventDoneTry and
 * switches its own object off. Start finishes at once if that has already happened; otherwise it
 * sets waiting and leaves the check to Update.
 */
#include "Loading/AdInitLoading.h"

#include "Vorlag/Ads/VorlagAdManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {
bool AdsInitialized() {
  // A missing manager counts as not initialized, so the step keeps waiting.
  const VorlagAdManager* manager = VorlagAdManager::Instance();
  return manager && manager->AdInitialized();
}
}  // namespace

void AdInitLoading::Start() {
  if (AdsInitialized()) {
    DoneTry();
    return;
  }
  waiting = true;
}

void AdInitLoading::Update() {
  if (waiting && AdsInitialized()) DoneTry();
}

void AdInitLoading::DoneTry() {
  waiting = false;
  eventDoneTry.Invoke();
  GetGameObject().SetActive(false);
}

void AdInitLoading::Describe(engine::TypeBuilder<AdInitLoading>& type) {
  type.RuntimeState("waiting", &AdInitLoading::waiting)
      .Field("eventDoneTry", &AdInitLoading::eventDoneTry)
      .Operation("DoneTry", &AdInitLoading::DoneTry);
}

}  // namespace game
