#pragma once
// Channel, listener, shared value and reference types over AdResult.

#include "Vorlag/Ads/AdResult.h"
#include "Vorlag/Events/SharedValueTypes.h"

namespace game {
GAME_VALUE_TYPES(AdResult, AdResult)
GAME_CHANNEL_TYPES(AdResult, AdResult)
}  // namespace game
