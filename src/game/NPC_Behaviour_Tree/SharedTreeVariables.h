#pragma once
// The tree-variable kinds the game adds to the runtime's own: task fields of
// these types take a fixed value or a variable of the tree. Everything is a
// handle, so a variable that outlives its object reads as empty.

#include "NPC_Behaviour_Tree/DetectionMode.h"
#include "engine/ai/Shared.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class TaskRegistry;
}

namespace game {

class EntityBase;
class EnemySkillPool;
class PlayerEnemyEntityBase;
class SkillBaseObjectPart;

using SharedEntityBase = engine::Shared<engine::Ref<EntityBase>>;
using SharedEntityList = engine::Shared<std::vector<engine::Ref<EntityBase>>>;
using SharedDetectionMode = engine::Shared<DetectionMode>;
using SharedEnemySkillPool = engine::Shared<engine::Ref<EnemySkillPool>>;
using SharedSkillObjectPart = engine::Shared<engine::Ref<SkillBaseObjectPart>>;
using SharedPlayerEnemyEntityBase = engine::Shared<engine::Ref<PlayerEnemyEntityBase>>;

// Kind names in tree data: "EntityBase", "EntityList", "DetectionMode",
// "EnemySkillPool", "SkillObjectPart", "PlayerEnemyEntityBase".
void RegisterSharedTreeVariableKinds(engine::TaskRegistry& registry);

}  // namespace game
