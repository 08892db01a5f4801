/*
 * Item kinds with explicit numbers; a new ItemUIElement starts as Empty.
 */
#pragma once

#include <cstdint>

namespace game {

enum class ItemType : int32_t { Common = 0, Weapon = 1, Accesory = 2, Cosmetic = 3, Empty = 4 };

}  // namespace game
