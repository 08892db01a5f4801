/*
 * Asks the ad manager's banner to show, either from Start or from the wired operation, whichever
 * finds ads initialised. Both paths end in ShowBanner, which does nothing when no banner is set.
 */
#include "Vorlag/Ads/BannerInGame.h"

#include "Vorlag/Ads/VorlagAdManager.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {
namespace {
void ShowBanner() {
  if (TAdBanner* banner = VorlagAdManager::Instance()->banner.Get()) banner->Show("default");
}
}  // namespace

void BannerInGame::Start() {
  if (VorlagAdManager::Instance()->AdInitialized()) ShowBanner();
}

void BannerInGame::OnAdInitialized() { ShowBanner(); }

void BannerInGame::Describe(engine::TypeBuilder<BannerInGame>& type) {
  type.Operation("OnAdInitialized", &BannerInGame::OnAdInitialized);
}

}  // namespace game
