/*
 * Checks the event payload types in two ways: by looking up their names in a registry filled by
 * RegisterGameTypes, and by sending one payload through a typed channel to a listener and
 * comparing the copy heard with the one sent.
 */
#include "support/WorldFixture.h"

#include "EventData/EventDataTypes.h"
#include "GameTypes.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

TEST(PayloadTypesTest, EveryPayloadHasItsFiveRegisteredKinds) {
  engine::TypeRegistry registry;
  RegisterGameTypes(registry);
  const char* payloads[] = {"AccessoriesEquipped", "ButtonClick",  "CharacterPosition", "CombatSkill", "CombatStart",
                            "CurrencyGain",        "CurrencyLose", "LevelUp",           "PopupShow",   "QuestCompleted",
                            "ScreenShow",          "SkinChoice",   "StatsBuild",        "StatsReset"};
  for (const char* name : payloads) {
    const std::string stem = std::string("EventData") + name;
    // The empty suffix stands for the payload type itself, so the 14 names give 70 lookups, such
    // as EventDataLevelUpReference.
    for (const char* suffix : {"", "Variable", "Reference", "GameEvent", "GameEventListener"}) {
      EXPECT_NE(registry.Find(stem + suffix), nullptr) << stem + suffix;
    }
  }
}

TEST(PayloadTypesTest, TypedChannelCarriesTheWholePayload) {
  EventDataCombatSkillGameEvent channel;
  EventDataCombatSkill heard;
  channel.AddListener(Callback<EventDataCombatSkill>([&](const EventDataCombatSkill& p) { heard = p; }));
  EventDataCombatSkill sent;
  sent.level = 3;
  sent.combat_id = 7;
  sent.source = "player";
  sent.destination = "enemy_1";
  sent.type = "S_Cutlass_SO_NormalAttack";
  sent.damage_amount = -40;
  sent.elapsed_time = 2;
  channel.Raise(sent);
  // Compares whole payloads, so a field lost on the way shows up as a difference.
  EXPECT_EQ(heard, sent);
}
