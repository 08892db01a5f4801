/*
 * Enters the skill framework's enumerations and classes into a type registry under fixed text
 * names, so that code working from a name can reach the C++ type behind it. One function does all
 * the work: it adds the enumerations first, value by value, then the classes. It keeps no state of
 * its own, and the entries exist only in the registry passed in, from the moment the call has run.
 * Each name is a hand-written string beside its type, so a new type needs both its header and a
 * line in the function.
 */
#include "Skills/SkillTypes.h"

#include "HUD/DynamicSkill.h"
#include "Hitbox/HitboxCollider.h"
#include "Skills/Boss/BossQuarroSkillFirst.h"
#include "Skills/Boss/SBOP_BossKingGorilla_SkillFirst.h"
#include "Skills/Boss/SBOP_BossQuarro_SkillFirst.h"
#include "Skills/Boss/SO_BossKingGorilla_SkillFirst.h"
#include "Skills/Dash/DashObjectPartBase.h"
#include "Skills/Dash/SBOP_Dash.h"
#include "Skills/Dash/SBOP_Dash_EnemyPlayer.h"
#include "Skills/Dash/SO_Dash.h"
#include "Skills/Dash/SO_Dash_EnemyPlayer.h"
#include "Skills/HandCombat/H_Combat_SBOP_NormalAttack.h"
#include "Skills/HandCombat/H_Combat_SBOP_SkillFirst.h"
#include "Skills/HandCombat/H_Combat_SBOP_SkillSecond.h"
#include "Skills/HandCombat/H_Combat_SO_NormalAttack.h"
#include "Skills/HandCombat/H_Combat_SO_SkillFirst.h"
#include "Skills/HandCombat/H_Combat_SO_SkillSecond.h"
#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SO_PracticeSkill.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SO_SkillType/CarryingObjectSkill_SO.h"
#include "Skills/SO_SkillType/CastingSkill_SO.h"
#include "Skills/SO_SkillType/CrowdControlSkillBase_SO.h"
#include "Skills/SO_SkillType/DamagePerSecondSkill_SO.h"
#include "Skills/SO_SkillType/DamageSkill_SO.h"
#include "Skills/SO_SkillType/HardCCBase_SO.h"
#include "Skills/SO_SkillType/HealSkill_SO.h"
#include "Skills/SO_SkillType/KnockbackSkill_SO.h"
#include "Skills/SO_SkillType/LightCCBase_SO.h"
#include "Skills/SO_SkillType/LockOnSkill_SO.h"
#include "Skills/SO_SkillType/SlowSkill_SO.h"
#include "Skills/SO_SkillType/SpawnObjectSkill_SO.h"
#include "Skills/SO_SkillType/StuntSkill_SO.h"
#include "Skills/SO_SkillType/SubSkillObject.h"
#include "Skills/SO_SkillType/SubSkillObjectPool.h"
#include "Skills/SO_SkillType/SuppressingSkill_SO.h"
#include "Skills/SO_SkillType/ThrowingObjectSkill_SO.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Skills/SkillEnums.h"
#include "Skills/SubSkillObjectPart.h"

namespace game {

// The strings are independent of the C++ identifiers: renaming a class leaves its registered name
// as it was, and changing a string changes the name even though the class stays the same. The
// compiler checks the type in each line but not the spelling of its string.
void RegisterSkillTypes(engine::TypeRegistry& registry) {
  // The pairs are listed by hand, so an enumerator added to HitboxType has a number but no name
  // here until it gets its own pair. None is listed too, being what GetHitboxType reports for a
  // skill object without a definition.
  registry.RegisterEnum<HitboxType>("HitboxType", {{"None", HitboxType::None},
                                                   {"Box", HitboxType::Box},
                                                   {"Sphere", HitboxType::Sphere},
                                                   {"Capsule", HitboxType::Capsule}});
  // High is 0 and Low is 2, so an ascending sort on these keys puts High first. StuntOrder uses
  // the same three words but is a separate type, and needs its own entry.
  registry.RegisterEnum<DamageOrder>(
      "DamageOrder", {{"High", DamageOrder::High}, {"Medium", DamageOrder::Medium}, {"Low", DamageOrder::Low}});
  registry.RegisterEnum<StuntOrder>(
      "StuntOrder", {{"High", StuntOrder::High}, {"Medium", StuntOrder::Medium}, {"Low", StuntOrder::Low}});
  // The names here are shorter than the enumerators: "Y" stands for Y_Axis, and "Y_Axis" itself is
  // not registered. The enumeration is nested in ColliderProperties, whose header arrives through
  // SkillBaseObjectPart.h.
  registry.RegisterEnum<ColliderProperties::CapsuleAxis>("CapsuleAxis",
                                                         {{"X", ColliderProperties::CapsuleAxis::X_Axis},
                                                          {"Y", ColliderProperties::CapsuleAxis::Y_Axis},
                                                          {"Z", ColliderProperties::CapsuleAxis::Z_Axis}});
  registry.Register<SkillTypeBase_SO>("SkillTypeBase_SO");
  registry.Register<MovingSkill_SO>("MovingSkill_SO");
  registry.Register<CarryingObjectSkill_SO>("CarryingObjectSkill_SO");
  registry.Register<CastingSkill_SO>("CastingSkill_SO");
  registry.Register<CrowdControlSkillBase_SO>("CrowdControlSkillBase_SO");
  registry.Register<DamagePerSecondSkill_SO>("DamagePerSecondSkill_SO");
  registry.Register<DamageSkill_SO>("DamageSkill_SO");
  registry.Register<HardCCBase_SO>("HardCCBase_SO");
  registry.Register<HealSkill_SO>("HealSkill_SO");
  registry.Register<KnockbackSkill_SO>("KnockbackSkill_SO");
  registry.Register<LightCCBase_SO>("LightCCBase_SO");
  registry.Register<LockOnSkill_SO>("LockOnSkill_SO");
  registry.Register<SlowSkill_SO>("SlowSkill_SO");
  registry.Register<SpawnObjectSkill_SO>("SpawnObjectSkill_SO");
  registry.Register<StuntSkill_SO>("StuntSkill_SO");
  registry.Register<SuppressingSkill_SO>("SuppressingSkill_SO");
  registry.Register<ThrowingObjectSkill_SO>("ThrowingObjectSkill_SO");
  registry.Register<SubSkillObjectPart>("SubSkillObjectPart");
  registry.Register<SubSkillObject>("SubSkillObject");
  registry.Register<SubSkillObjectPool>("SubSkillObjectPool");
  registry.Register<SkillBase>("SkillBase");
  // This class has pure virtual hooks such as UseSkill and PlayParticle, so no object of exactly
  // this type can be created; only a subclass that overrides them all can be.
  registry.Register<SkillBaseObjectPart>("SkillBaseObjectPart");
  // SkillBaseObjectPart.h only forward-declares HitboxCollider and DynamicSkill, which is why
  // their headers are included above in their own right.
  registry.Register<HitboxCollider>("HitboxCollider");
  registry.Register<DynamicSkill>("DynamicSkill");
  registry.Register<SO_PracticeSkill>("SO_PracticeSkill");
  registry.Register<SBOP_PracticeSkill>("SBOP_PracticeSkill");
  registry.Register<BossQuarroSkillFirst>("BossQuarroSkillFirst");
  registry.Register<SBOP_BossKingGorilla_SkillFirst>("SBOP_BossKingGorilla_SkillFirst");
  registry.Register<SBOP_BossQuarro_SkillFirst>("SBOP_BossQuarro_SkillFirst");
  registry.Register<SO_BossKingGorilla_SkillFirst>("SO_BossKingGorilla_SkillFirst");
  // The hand combat entries come in pairs, an SO and an SBOP type with the same ending, so another
  // skill in this pattern takes two lines and two headers.
  registry.Register<H_Combat_SO_NormalAttack>("H_Combat_SO_NormalAttack");
  registry.Register<H_Combat_SBOP_NormalAttack>("H_Combat_SBOP_NormalAttack");
  registry.Register<H_Combat_SO_SkillFirst>("H_Combat_SO_SkillFirst");
  registry.Register<H_Combat_SBOP_SkillFirst>("H_Combat_SBOP_SkillFirst");
  registry.Register<H_Combat_SO_SkillSecond>("H_Combat_SO_SkillSecond");
  registry.Register<H_Combat_SBOP_SkillSecond>("H_Combat_SBOP_SkillSecond");
  registry.Register<DashObjectPartBase>("DashObjectPartBase");
  registry.Register<SO_Dash>("SO_Dash");
  registry.Register<SBOP_Dash>("SBOP_Dash");
  registry.Register<SO_Dash_EnemyPlayer>("SO_Dash_EnemyPlayer");
  registry.Register<SBOP_Dash_EnemyPlayer>("SBOP_Dash_EnemyPlayer");
}

}  // namespace game
