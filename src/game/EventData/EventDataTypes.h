#pragma once
// For each payload: its channel, listener with response, shared value with
// change event, and reference (no collections).

#include "EventData/EventData.h"
#include "Vorlag/Events/SharedValueTypes.h"

namespace game {

#define GAME_PAYLOAD_TYPES(Name) \
  GAME_VALUE_TYPES(EventData##Name, EventData##Name) GAME_CHANNEL_TYPES(EventData##Name, EventData##Name)

GAME_PAYLOAD_TYPES(AccessoriesEquipped)
GAME_PAYLOAD_TYPES(ButtonClick)
GAME_PAYLOAD_TYPES(CharacterPosition)
GAME_PAYLOAD_TYPES(CombatSkill)
GAME_PAYLOAD_TYPES(CombatStart)
GAME_PAYLOAD_TYPES(CurrencyGain)
GAME_PAYLOAD_TYPES(CurrencyLose)
GAME_PAYLOAD_TYPES(LevelUp)
GAME_PAYLOAD_TYPES(PopupShow)
GAME_PAYLOAD_TYPES(QuestCompleted)
GAME_PAYLOAD_TYPES(ScreenShow)
GAME_PAYLOAD_TYPES(SkinChoice)
GAME_PAYLOAD_TYPES(StatsBuild)
GAME_PAYLOAD_TYPES(StatsReset)

}  // namespace game
