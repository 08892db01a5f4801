#pragma once
// Registration of the advert layer's records, channels, formats, networks and
// game-side components with the type registry, so content can name them.

#include "engine/core/serialization/TypeRegistry.h"

namespace game {

void RegisterAdsTypes(engine::TypeRegistry& registry);

}  // namespace game
