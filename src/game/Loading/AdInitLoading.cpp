#include "Loading/AdInitLoading.h"

#include "Vorlag/Ads/VorlagAdManager.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {
bool AdsInitialized() {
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

}  // namespace game
