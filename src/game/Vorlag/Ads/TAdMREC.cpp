/*
 * Describes the format through TAdView, with no fields added.
 */
#include "Vorlag/Ads/TAdMREC.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TAdMREC::Describe(engine::TypeBuilder<TAdMREC>& type) { type.Base<TAdView>(); }

}  // namespace game
