#include "_GameManagers/CreativeBuild.h"

#include "engine/core/GameObject.h"

namespace game {

void CreativeBuild::Awake() {
  if (!instance) {
    instance = this;
    engine::DontDestroyOnLoad(&GetGameObject());
  } else if (instance.Get() != this) {
    engine::Destroy(&GetGameObject());
  }
  UINoadsMove();
}

void CreativeBuild::UINoadsMove() {
  if (!ad_disable.Value()) return;
  for (const auto& ref : moveableHalf) {
    if (engine::RectTransform* rect = ref.Get()) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 67.5f});
  }
  for (const auto& ref : moveableFull) {
    if (engine::RectTransform* rect = ref.Get()) rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, 135.0f});
  }
}

}  // namespace game
