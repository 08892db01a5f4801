/*
 * Fills the gaps in the player's HUD references from those set in the scene. Awake calls
 * LinkPlayer, which copies four links one by one, so a partly wired player gets just what it
 * lacks. Without a player it logs a warning and changes nothing.
 */
#include "Human/Player/PlayerSceneLinks.h"

#include "HUD/DynamicSkill.h"
#include "HUD/JoystickBase.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void PlayerSceneLinks::Describe(engine::TypeBuilder<PlayerSceneLinks>& type) {
  type.Field("player", &PlayerSceneLinks::player)
      .Field("dash_dynamic_skill", &PlayerSceneLinks::dash_dynamic_skill)
      .Field("dash_joystick", &PlayerSceneLinks::dash_joystick)
      .Field("SkillUIObject", &PlayerSceneLinks::SkillUIObject)
      .Field("WeaponUIObject", &PlayerSceneLinks::WeaponUIObject);
}

// Awake: every Awake of a scene runs before any first frame, the player's too.
void PlayerSceneLinks::Awake() { LinkPlayer(); }

void PlayerSceneLinks::LinkPlayer() {
  PlayerCharacter* target = player.Get();
  if (!target) {
    engine::Log::Warning("{}: PlayerSceneLinks, field 'player': no player to link", GetGameObject().GetName());
    return;
  }
  // Testing the target first makes a repeated call harmless: a link filled earlier is not
  // replaced. An empty link here leaves the player's empty too.
  if (!target->dash_dynamic_skill) target->dash_dynamic_skill = dash_dynamic_skill;
  if (!target->dash_joystick) target->dash_joystick = dash_joystick;
  if (!target->SkillUIObject) target->SkillUIObject = SkillUIObject;
  if (!target->WeaponUIObject) target->WeaponUIObject = WeaponUIObject;
}

}  // namespace game
