#pragma once
// The enemies' tree tasks and the tree-variable kinds they use, registered
// with a task registry under the names tree data gives them.

namespace engine {
class TaskRegistry;
}

namespace game {

void RegisterNPCBehaviourTreeTasks(engine::TaskRegistry& registry);

}  // namespace game
