/*
 * Gates the interstitial's network call on BeginFullScreenShow, moving the callback in so that the
 * base owns it.
 */
#include "Vorlag/Ads/TAdInter.h"

#include "engine/core/serialization/TypeBuilder.h"

#include <utility>

namespace game {

void TAdInter::Show(const std::string& placement, ShowCallback onShowed) {
  if (BeginFullScreenShow(placement, std::move(onShowed))) ShowOnNetwork();
}

void TAdInter::Describe(engine::TypeBuilder<TAdInter>& type) { type.Base<TAd>(); }

}  // namespace game
