#pragma once
// The weapon one entity carries: the runtime objects of its skills, its
// current damage and, for the player's weapons, mastery level and experience.
// Its definition (WeaponBase) is shared by every holder of the weapon.

#include "Human/EntityEnums.h"
#include "Weapons/WeaponBase.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class EntityBase;
class PlayerSkillButtonManager;
class UI_WeaponMastery;

class WeaponObjectPart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WeaponObjectPart>& type);
  // Mastery 600 is never reached by play: a level-up stops at 599.
  static constexpr int kMasteryLevelMax = 600;
  static constexpr int kMasteryLevelReachable = kMasteryLevelMax - 1;

  engine::Ref<WeaponBase> weaponBase;
  engine::Ref<UI_WeaponMastery> ui_weapon_mastery;
  engine::Ref<PlayerSkillButtonManager> skillbtns;
  engine::Ref<EntityBase> entity;
  bool is_player_weapon = false;
  engine::Ref<engine::Transform> SubWeaponTransform, SubWeaponTransform_2;
  int weaponBaseDamage = 0;
  engine::Ref<engine::Transform> weaponTransform;
  engine::Ref<engine::GameObject> weaponModel;
  AttributeName weaponAttributeName = AttributeName::Melee;
  int value_affect_attribute = 0;
  int _weaponMasteryLevelCurrent = 1;
  int _weaponExpCurrent = 0;
  WeaponSkillDefinitions Weapon_Skill_SO_List{};
  WeaponSkillObjects Weapon_Skill_SKOP_List{};
  int weaponCurrentDamage = 0;
  int weaponCurrentNextLevelExp = 0;

  // IAttributeWeapon
  int WeaponDamage() const { return weaponCurrentDamage; }
  int WeaponMasteryLevelMax() const { return kMasteryLevelMax; }
  int WeaponExpNextLevel() const { return weaponCurrentNextLevelExp; }
  int WeaponMasteryLevelCurrent() const { return _weaponMasteryLevelCurrent; }
  int WeaponExpCurrent() const { return _weaponExpCurrent; }
  AttributeName GetWeaponAttributeAffect() const { return weaponAttributeName; }
  int GetWeaponAttributeAffectValue() const { return value_affect_attribute; }
  virtual void AddExpMasteryWeapon(int exp);

  // Experience a mastery level needs: (float)level^2.23 + 69, truncated.
  static int NextLevelExp(int masteryLevel);
  // A saved level brought into what play can reach (1..599).
  static int ClampSavedMasteryLevel(int level);

  // Damage and the experience table from the holder's stats (player weapons).
  virtual void UpdateCurrentValue();
  void SetValueAffectAttribute();
  void WeaponUpdate();
  void MasteryLevelUp();
  // The debug menu's rewrite: no bounds.
  void RewriteWeaponMasteryLevelExp(int level, int exp);
  // A saved level and experience: the level brought into 1..599 and the
  // experience into the level's range (0 when outside it), with a warning
  // naming `savedId` when either had to change.
  void RestoreSavedMastery(int level, int exp, const std::string& savedId);
  void SetEnemyWeaponDamage(int damage) { weaponCurrentDamage = damage; }
  void SetDefaultValue();
  std::string GetSkillString(bool isGetSkillName, int order) const;
  void Initiate();
  void InitWeapon();
  WeaponButtons Buttons() const;

  // Every take-in-hand or put-away moves this on; a delayed placement that
  // wakes after a later change does nothing.
  uint64_t HoldChangeSerial() const { return holdSerial_; }
  void NoteHoldChange() { ++holdSerial_; }

  void Awake() override;
  void Start() override;

 private:
  void DrawMastery();
  uint64_t holdSerial_ = 0;
  bool awoken_ = false;
};

}  // namespace game
