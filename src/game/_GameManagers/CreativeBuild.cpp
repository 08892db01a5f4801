/*
 * Keeps one instance of the switches alive across scene loads and, when ads are disabled,
 * repositions the listed panels. The first copy to wake becomes the shared instance; a later one
 * destroys its object.
 */
#include "_GameManagers/CreativeBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void CreativeBuild::Awake() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
  } else if (instance.Get() != this) {
    engine::Destroy(&GetGameObject());
  }
  // Runs for a surplus copy too, so the panels listed on that copy are also placed.
  UINoadsMove();
}

void CreativeBuild::UINoadsMove() {
  if (!ad_disable.Value()) return;
  for (const auto& ref : moveableHalf) {
    // Only the height is set and x is kept. The value is absolute, so repeated calls do not move
    // the panel further.
    if (engine::RectTransform* rect = ref.Get()) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 67.5f});
  }
  for (const auto& ref : moveableFull) {
    if (engine::RectTransform* rect = ref.Get()) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 135.0f});
  }
}

void CreativeBuild::Describe(engine::TypeBuilder<CreativeBuild>& type) {
  type.Field("isHideUIOutside", &CreativeBuild::isHideUIOutside)
      .Field("isNoCooldown", &CreativeBuild::isNoCooldown)
      .Field("isNoMana", &CreativeBuild::isNoMana)
      .Field("isNoadsReward", &CreativeBuild::isNoadsReward)
      .Field("isVisualSearchRange", &CreativeBuild::isVisualSearchRange)
      .Field("ad_disable", &CreativeBuild::ad_disable)
      .Field("moveableHalf", &CreativeBuild::moveableHalf)
      .Field("moveableFull", &CreativeBuild::moveableFull);
}

}  // namespace game
