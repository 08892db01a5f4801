#pragma once
// Base of tasks that do something (move, play, set a variable).

#include "engine/ai/Task.h"

namespace engine {

class Action : public Task {};

}  // namespace engine
