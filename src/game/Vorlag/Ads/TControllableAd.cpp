/*
 * Describes the temporary hide and show-again calls as named operations on top of what TAd
 * describes.
 */
#include "Vorlag/Ads/TControllableAd.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TControllableAd::Describe(engine::TypeBuilder<TControllableAd>& type) {
  type.Base<TAd>()
      .Operation("ShowByOther", &TControllableAd::ShowByOther)
      .Operation("HideByOther", &TControllableAd::HideByOther);
}

}  // namespace game
