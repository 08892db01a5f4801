#pragma once
// One of the HUD's three weapon slots (0 bare hands, 1 sword or gun,
// 2 fruit): holds the weapon equipped into it and, on a tap, takes that
// weapon in hand or puts it away. The manager remembers which slot is
// selected, that is whose weapon is in hand.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class DynamicSkill;
class EntityBase;
class UI_WeaponMastery;
class WeaponObjectPart;
class WeaponSlotUIManager;
struct WeaponButtons;

class WeaponSlotUI final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WeaponSlotUI>& type);
  static constexpr float kSelectedImageDelay = 0.1f;
  static constexpr float kExtraTapLock = 0.2f;

  engine::Ref<WeaponSlotUIManager> weaponSlotUIManager;
  engine::Ref<UI_WeaponMastery> ui_weapon_mastery;
  int slot_number = 0;
  engine::Ref<WeaponObjectPart> weapon;
  engine::Ref<EntityBase> playerCharacter;
  engine::Ref<DynamicSkill> skillFirst, skillSecond, skillUltimate, normalAttack;
  engine::Ref<engine::GameObject> childHud_button;
  engine::Ref<engine::GameObject> image_selected;
  engine::Ref<engine::Image> weapon_icon;
  engine::WaitForSeconds WFS_DelayActiveSelectedImage{kSelectedImageDelay};
  bool isDoingSwitch = false;

  // Equips the weapon when its slot index is this slot's (the one here is
  // unequipped first); false and nothing changed otherwise.
  bool CanEquipWeapon(WeaponObjectPart* newWeapon);
  // Empties the slot (putting the weapon away if it is in hand).
  bool UnequipWeapon();
  void WeaponUIClick();
  void SelectThisWeapon(float time_delay);
  void DeSelectThisWeapon(float time_delay);
  engine::Routine DelayActiveImageSelected();

  void Start() override;

 private:
  WeaponButtons Buttons() const;
  void LockTaps(float time_delay);
  void ShowMastery(bool shown);
};

}  // namespace game
