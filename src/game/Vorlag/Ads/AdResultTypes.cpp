// Compiles the AdResult families of AdResultTypes.h once.

#include "Vorlag/Ads/AdResultTypes.h"

#include "Vorlag/Events/SharedValueSaving.inl"

namespace game {
GAME_INSTANTIATE_VALUE_TYPES(AdResult)
GAME_INSTANTIATE_CHANNEL_TYPES(AdResult)
}  // namespace game
