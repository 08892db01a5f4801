#pragma once
// The player's references to the game scene's HUD, for a player placed from
// its prefab: a prefab cannot name the scene's objects, so the scene names
// them here and hands them over before the player's first frame. A reference
// the player already holds is kept.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class GameObject;
}

namespace game {

class DynamicSkill;
class JoystickBase;
class PlayerCharacter;

class PlayerSceneLinks final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlayerSceneLinks>& type);

  engine::Ref<PlayerCharacter> player;
  engine::Ref<DynamicSkill> dash_dynamic_skill;
  engine::Ref<JoystickBase> dash_joystick;
  engine::Ref<engine::GameObject> SkillUIObject, WeaponUIObject;

  void Awake() override;
  // Gives the player every reference it does not hold yet.
  void LinkPlayer();
};

}  // namespace game
