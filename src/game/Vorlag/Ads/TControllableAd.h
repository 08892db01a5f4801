#pragma once
// A format that stays on screen beside the game (banners, medium rectangles)
// and that the full-screen formats hide while they show and bring back after.

#include "Vorlag/Ads/TAd.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TControllableAd : public TAd {
 public:
  static void Describe(engine::TypeBuilder<TControllableAd>& type);
  // Shows the view again, only when the game wants it (`_isUsed`) and a unit id is set.
  virtual void ShowByOther() = 0;
  // Hides the view without changing what the game wants.
  virtual void HideByOther() = 0;
};

}  // namespace game
