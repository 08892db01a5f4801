/*
 * Hands the network only those shows that BeginFullScreenShow accepts; after a refusal the
 * callback has already been answered.
 */
#include "Vorlag/Ads/TAdAppOpen.h"

#include "engine/core/serialization/TypeBuilder.h"

#include <utility>

namespace game {

void TAdAppOpen::Show(const std::string& placement, ShowCallback onShowed) {
  if (BeginFullScreenShow(placement, std::move(onShowed))) ShowOnNetwork();
}

void TAdAppOpen::Describe(engine::TypeBuilder<TAdAppOpen>& type) { type.Base<TAd>(); }

}  // namespace game
