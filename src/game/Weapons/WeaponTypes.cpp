/*
 * Registers the weapon definitions, the carried weapon component and the related HUD types with
 * the engine's type registry under fixed text names. One call to RegisterWeaponTypes covers them
 * all. The fields and base of a type come from its own Describe, so this list holds only the
 * pairing of name and class.
 */
#include "Weapons/WeaponTypes.h"

#include "HUD/PlayerSkillButtonManager.h"
#include "HUD/UI_WeaponMastery.h"
#include "HUD/WeaponSlotUI.h"
#include "HUD/WeaponSlotUIManager.h"
#include "HUD/WeaponSlotStartEquip.h"
#include "Skills/SkillArrowDirection.h"
#include "Weapons/BossKingGorilla.h"
#include "Weapons/BossQuarro.h"
#include "Weapons/EnemyHandCombat.h"
#include "Weapons/EnemyWeaponKind.h"
#include "Weapons/bossDungeon0001.h"
#include "Weapons/bossDungeon0002.h"
#include "Weapons/bossDungeon0003.h"
#include "Weapons/bossDungeon0004.h"
#include "Weapons/enemyDungeon0001.h"
#include "Weapons/enemyDungeon0002.h"
#include "Weapons/HandCombat_SO.h"
#include "Weapons/SwordCutlass_SO.h"
#include "Weapons/SwordDualKatana_SO.h"
#include "Weapons/SwordSaber_SO.h"
#include "Weapons/SwordTripleKatana_SO.h"
#include "Weapons/IronMace_SO.h"
#include "Weapons/SwordWardensSword_SO.h"
#include "Weapons/Trident_SO.h"
#include "Weapons/FruitBomb_SO.h"
#include "Weapons/FruitChop_SO.h"
#include "Weapons/FruitRocket_SO.h"
#include "Weapons/FruitSpin_SO.h"
#include "Weapons/FruitSpring_SO.h"
#include "Weapons/PlayerWeaponKind.h"
#include "Weapons/SwordWeaponKind.h"
#include "Weapons/WeaponBase.h"
#include "Weapons/WeaponObjectPart.h"

namespace game {

// A new weapon kind needs its include above and a Register line here. Each text name repeats the
// class name exactly, and a mistyped string would still compile, because nothing ties it to the
// template argument.
void RegisterWeaponTypes(engine::TypeRegistry& registry) {
  // Lists all four enumerators by name. A new WeaponType needs a row here as well as cases in
  // GetWeaponTypeSlot and GetWeaponTypeAttribute.
  registry.RegisterEnum<WeaponBase::WeaponType>("WeaponBase::WeaponType", {{"Hand", WeaponBase::WeaponType::Hand},
                                                                           {"Sword", WeaponBase::WeaponType::Sword},
                                                                           {"Gun", WeaponBase::WeaponType::Gun},
                                                                           {"Fruit", WeaponBase::WeaponType::Fruit}});
  // WeaponBase and SwordWeaponKind have pure virtual methods, so they cannot be created
  // themselves; they are registered as bases that other kinds name in Describe. They stand ahead
  // of the kinds built on them.
  registry.Register<WeaponBase>("WeaponBase");
  registry.Register<PlayerWeaponKind>("PlayerWeaponKind");
  registry.Register<SwordWeaponKind>("SwordWeaponKind");
  registry.Register<HandCombat_SO>("HandCombat_SO");
  registry.Register<SwordCutlass_SO>("SwordCutlass_SO");
  registry.Register<SwordDualKatana_SO>("SwordDualKatana_SO");
  registry.Register<SwordSaber_SO>("SwordSaber_SO");
  registry.Register<SwordTripleKatana_SO>("SwordTripleKatana_SO");
  registry.Register<IronMace_SO>("IronMace_SO");
  registry.Register<SwordWardensSword_SO>("SwordWardensSword_SO");
  registry.Register<Trident_SO>("Trident_SO");
  registry.Register<FruitBomb_SO>("FruitBomb_SO");
  registry.Register<FruitChop_SO>("FruitChop_SO");
  registry.Register<FruitRocket_SO>("FruitRocket_SO");
  registry.Register<FruitSpin_SO>("FruitSpin_SO");
  registry.Register<FruitSpring_SO>("FruitSpring_SO");
  registry.Register<EnemyWeaponKind>("EnemyWeaponKind");
  registry.Register<BossKingGorilla>("BossKingGorilla");
  registry.Register<BossQuarro>("BossQuarro");
  registry.Register<EnemyHandCombat>("EnemyHandCombat");
  // These class names begin with a lower-case letter, and the text keeps that spelling.
  registry.Register<bossDungeon0001>("bossDungeon0001");
  registry.Register<bossDungeon0002>("bossDungeon0002");
  registry.Register<bossDungeon0003>("bossDungeon0003");
  registry.Register<bossDungeon0004>("bossDungeon0004");
  registry.Register<enemyDungeon0001>("enemyDungeon0001");
  registry.Register<enemyDungeon0002>("enemyDungeon0002");
  // A component attached to an object, unlike the weapon definitions above, which are data assets;
  // its weaponBase field points to one of those.
  registry.Register<WeaponObjectPart>("WeaponObjectPart");
  registry.Register<UI_WeaponMastery>("UI_WeaponMastery");
  registry.Register<PlayerSkillButtonManager>("PlayerSkillButtonManager");
  registry.Register<WeaponSlotUI>("WeaponSlotUI");
  registry.Register<WeaponSlotUIManager>("WeaponSlotUIManager");
  registry.Register<WeaponSlotStartEquip>("WeaponSlotStartEquip");
  registry.Register<SkillArrowDirection>("SkillArrowDirection");
}

}  // namespace game
