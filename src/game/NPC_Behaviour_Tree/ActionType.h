#pragma once
// What DoBasicAnimation does to the "Speed" switch.

namespace game {

enum class ActionType { Idle = 0, Run = 1, DoSkill = 2 };

}  // namespace game
