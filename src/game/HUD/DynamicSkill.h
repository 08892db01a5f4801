#pragma once
// One HUD skill button: the slot a held weapon binds one of its skills to.
// An entity keeps the button whose press was refused as the skill to start
// next, and the queued use takes the button's runtime object when it starts.
// While the held weapon's mastery is below the bound skill's unlock level
// the button shows its lock and its stick does not react.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class GameObject;
class Image;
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

  engine::Ref<engine::Image> skill_icon;
  engine::Ref<engine::Text> skill_cd_uiText;
  engine::Ref<engine::GameObject> cooldownCover;
  engine::Ref<EntityBase> entityUsingSkill;
  engine::Ref<SkillBase> skill_base;
  engine::Ref<SkillBaseObjectPart> skill_SKOP;
  engine::Ref<JoystickBase> childHud_joystick;
  bool IsNormalAttack = false;
  engine::Ref<engine::GameObject> locked_black_img, lockedObject, redround;
  engine::Ref<engine::Text> level_require_txt;
  engine::Ref<engine::GameObject> skill_range_display;
  // The stick component switched off while locked.
  engine::Ref<JoystickBase> button_function;

  // Binds a definition and its runtime object: the slot's cooldown text and
  // cover pass to it (shown at once while it still cools down), its stick
  // shows, and the one bound before stops displaying.
  void ChangeSkill(SkillBase* definition, SkillBaseObjectPart* runtime);
  // With true, unbinds: text, cover and stick hide; a running cooldown goes
  // on in the runtime object and shows again when it is bound again.
  void ChangeSkill(bool isEmptySkill);
  void CheckCDText(SkillBaseObjectPart& runtime);
  // Locks or unlocks by the held weapon's mastery level.
  void UpdateLevelRequire();
  bool IsLocked() const { return locked_; }

  void Start() override;

 private:
  void ShowCooldown(bool shown);
  void ShowLock(bool shown);
  bool locked_ = false;
};

}  // namespace game
