#pragma once
// The shared definition of one weapon kind (a data asset). The carried weapon
// is a WeaponObjectPart; a kind supplies its type, its animation controller,
// its skills, its animation states and, for swords, where the model sits.

#include "Human/EntityEnums.h"
#include "Items/ItemWeapon.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/DataAsset.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <array>

namespace game {

class CharacterControllerScriptBase;
class DynamicSkill;
class EntityBase;
class SkillBase;
class SkillBaseObjectPart;
class WeaponObjectPart;

using WeaponSkillDefinitions = std::array<engine::Ref<SkillBase>, 4>;
using WeaponSkillObjects = std::array<engine::Ref<SkillBaseObjectPart>, 4>;

// The four HUD buttons a player weapon binds; all null for other holders.
struct WeaponButtons {
  DynamicSkill* normalAttack = nullptr;
  DynamicSkill* skillFirst = nullptr;
  DynamicSkill* skillSecond = nullptr;
  DynamicSkill* skillUltimate = nullptr;
};

class WeaponBase : public engine::DataAsset {
 public:
  enum class WeaponType { Hand = 0, Sword = 1, Gun = 2, Fruit = 3 };
  static void Describe(engine::TypeBuilder<WeaponBase>& type);
  static constexpr float kDeltaWait = 0.02f;

  WeaponType weaponType = WeaponType::Hand;
  AttributeName attribute_affected = AttributeName::Melee;
  int WeaponSlotIndex = -1;
  bool isBaseAwake = false;
  engine::Ref<CharacterControllerScriptBase> unique_animatorController;
  // The weapon's item record; its id keys the player's weapon bag.
  engine::Ref<ItemWeapon> weapon_ui_so;
  engine::WaitForSeconds WFS_deltaTime{kDeltaWait};

  // Hand 0, Sword 1, Gun 1, Fruit 2; -1 for anything else.
  static int GetWeaponTypeSlot(WeaponType type);
  // The attribute feeding a type's damage; `fallback` for an unknown type.
  static AttributeName GetWeaponTypeAttribute(WeaponType type, AttributeName fallback);

  // --- Virtual operations, in slot order ----------------------------------
  virtual void InitAndAddToList(EntityBase& entity, WeaponObjectPart& weapon_object,
                                WeaponSkillDefinitions& Weapon_Skill_SO_List,
                                WeaponSkillObjects& Weapon_Skill_SKOP_List, const WeaponButtons& buttons) = 0;
  virtual void BeforeInitWeapon(WeaponObjectPart& weapon_object, EntityBase* holder);
  virtual void InitWeapon(WeaponObjectPart& weapon_object, WeaponType& weaponType,
                          CharacterControllerScriptBase*& unique_animatorController) = 0;
  virtual void PlayAnimationForSkill(EntityBase& entity, int animation_index, bool isCrossfade) = 0;
  virtual void SetSkillSet(const WeaponSkillObjects& /*Weapon_Skill_SKOP_List*/, const WeaponButtons& /*buttons*/,
                           bool /*isPlayerSkill*/) {}
  virtual void UnsetSkillSet(const WeaponButtons& /*buttons*/, bool /*isPlayerSkill*/) {}
  virtual void HoldWeaponObjectPrefab(WeaponObjectPart& /*weapon_object*/) {}
  virtual void UnholdWeaponObjectPrefab(WeaponObjectPart& /*weapon_object*/) {}
  virtual float GetNormalAttackAnimationFullEndTime() const = 0;
  virtual void SetNormalAttackAnimationFullEndTime(float /*new_end_time*/) {}

  // --- Operations ---------------------------------------------------------
  // Initialises a weapon object for its holder: holder stored, the object's
  // Initiate (which reads the type written here first), slot index set.
  void BaseAwake(EntityBase* holder, WeaponObjectPart& weapon_object);
  // A negative delay moves the model at once; otherwise the model stays
  // where it is (the delayed forms are not used by the game).
  void HoldWeapon(WeaponObjectPart& weapon_object, const WeaponSkillObjects& skills, const WeaponButtons& buttons,
                  bool isPlayerSkill, float time_delay);
  void UnholdWeapon(WeaponObjectPart& weapon_object, const WeaponButtons& buttons, bool isPlayerSkill,
                    float time_delay);
  void EquipWeapon(WeaponObjectPart& weapon_object);
  void UnequipWeapon(WeaponObjectPart& weapon_object);
  float GetNormalAttackSpeed() const { return 1.0f / GetNormalAttackAnimationFullEndTime(); }

  void OnEnable() override { isBaseAwake = false; }

 private:
  // Switches the holder's controller keeping "Speed", with the water flags.
  static void SwitchController(EntityBase& holder, bool backToNormal, CharacterControllerScriptBase* controller);
};

}  // namespace game
