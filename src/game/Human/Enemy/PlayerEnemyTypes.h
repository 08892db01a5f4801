#pragma once
// The two small enumerations of the player-like enemy; their values are
// fixed because scene data names them by number as well as by name.

namespace game {

// How the player-like enemy mixes ranged and close skills. Only FullPoke
// has behaviour so far; the others make the attack task succeed at once.
enum class EnemyStyleType { FullPoke = 0, MainPokeSubMelee = 1, MainMeleeSubPoke = 2, FullMelee = 3 };

// The kind of the last skill the player-like enemy chose; the next choice
// alternates stunning and damaging skills from it.
enum class LastSkillType { None = 0, Move = 1, Stunt = 2, Damage = 3 };

}  // namespace game
