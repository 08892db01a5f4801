/*
 * Exposes two first-time flags to serialization; isTutorialing is left out, so it starts false on
 * each new instance.
 */
#include "Tutorial/TutorialManager.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TutorialManager::Describe(engine::TypeBuilder<TutorialManager>& type) {
  type.Field("isFirstLevelUp", &TutorialManager::isFirstLevelUp)
      .Field("isFirstBuyWeapon", &TutorialManager::isFirstBuyWeapon);
}

}  // namespace game
