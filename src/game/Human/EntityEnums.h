#pragma once
// Enumerations of the entity model. Their values leave the program in analytics
// payloads and skill data, so they never change.

namespace game {

enum class AttributeName { Melee = 0, Defense = 1, Sword = 2, Gun = 3, Fruit = 4 };
enum class AllAttributeName {
  Melee = 0,
  Defense = 1,
  Sword = 2,
  Gun = 3,
  Fruit = 4,
  CurrentHP = 5,
  MaxHP = 6,
  CurrentMana = 7,
  MaxMana = 8
};
enum class HumanStatus { Stunt = 0 };
enum class DamageSide { None = 0, Left = 1, Right = 2 };
enum class MyForceMode { OldForce = 0, OldImpulse = 1, ParabolForce = 2 };

}  // namespace game
