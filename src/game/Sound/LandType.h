#pragma once
// The kind of ground under the player, which picks footstep and landing sounds.

namespace game {

enum class LandType : int { None = 0, Dirt = 1, Grass = 2, Wood = 3 };

}  // namespace game
