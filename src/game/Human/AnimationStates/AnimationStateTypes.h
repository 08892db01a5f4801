#pragma once
// The animation-state hooks the characters' controllers name in their data.

namespace game {

void RegisterAnimationStateHooks();

}  // namespace game
