#pragma once
// One HUD skill button: the slot a held weapon binds one of its skills to.
// An entity keeps the button whose press was refused as the skill to start
// next, and the queued use takes the button's runtime object when it starts.
// Binding, the lock display and the icon join it with the skill buttons.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class EntityBase;
class JoystickBase;
class SkillBase;
class SkillBaseObjectPart;

class DynamicSkill : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DynamicSkill>& type);

  engine::Ref<engine::Text> skill_cd_uiText;
  engine::Ref<engine::GameObject> cooldownCover;
  engine::Ref<EntityBase> entityUsingSkill;
  engine::Ref<SkillBase> skill_base;
  engine::Ref<SkillBaseObjectPart> skill_SKOP;
  engine::Ref<JoystickBase> childHud_joystick;
  bool IsNormalAttack = false;
};

}  // namespace game
