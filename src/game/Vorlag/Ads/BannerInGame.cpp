#include "Vorlag/Ads/BannerInGame.h"

#include "Vorlag/Ads/VorlagAdManager.h"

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

}  // namespace game
