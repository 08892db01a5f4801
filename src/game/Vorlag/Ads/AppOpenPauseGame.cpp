#include "Vorlag/Ads/AppOpenPauseGame.h"

#include "Loading/LoadingSplash.h"
#include "Vorlag/Ads/VorlagAdManager.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void AppOpenPauseGame::OnApplicationPause(bool paused) {
  if (paused) return;  // going to the background: nothing
  if (adDisabled.Value() || adRemoved.Value()) return;
  TAdAppOpen* appOpen = VorlagAdManager::Instance()->appOpen.Get();
  if (!appOpen || !appOpen->IsReady()) return;
  LoadingSplash::Instance()->Show();
  // Whatever the result, the splash goes: the format always calls back once.
  appOpen->Show(placement, [](const AdResult&) {
    if (LoadingSplash* splash = LoadingSplash::TryGetInstance()) splash->Hide();
  });
}

void AppOpenPauseGame::Describe(engine::TypeBuilder<AppOpenPauseGame>& type) {
  type.Field("adDisabled", &AppOpenPauseGame::adDisabled)
      .Field("adRemoved", &AppOpenPauseGame::adRemoved)
      .Field("placement", &AppOpenPauseGame::placement);
}

}  // namespace game
