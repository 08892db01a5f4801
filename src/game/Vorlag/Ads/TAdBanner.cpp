/*
 * Describes the banner through TAdView, with no fields added.
 */
#include "Vorlag/Ads/TAdBanner.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TAdBanner::Describe(engine::TypeBuilder<TAdBanner>& type) { type.Base<TAdView>(); }

}  // namespace game
