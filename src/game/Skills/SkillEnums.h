#pragma once
// Enumerations of the skill framework; their values are fixed because
// definitions in content name them by number as well as by name.

namespace game {

enum class HitboxType { None = 0, Box = 1, Sphere = 2, Capsule = 3 };
// Sort keys by which the player-like enemy orders its skills.
enum class DamageOrder { High = 0, Medium = 1, Low = 2 };
enum class StuntOrder { High = 0, Medium = 1, Low = 2 };

}  // namespace game
