#include "Skills/SkillTypes.h"

#include "HUD/DynamicSkill.h"
#include "Hitbox/HitboxCollider.h"
#include "Skills/SBOP_PracticeSkill.h"
#include "Skills/SO_PracticeSkill.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBase.h"
#include "Skills/SkillBaseObjectPart.h"
#include "Skills/SkillEnums.h"

namespace game {

void RegisterSkillTypes(engine::TypeRegistry& registry) {
  registry.RegisterEnum<HitboxType>("HitboxType", {{"None", HitboxType::None},
                                                   {"Box", HitboxType::Box},
                                                   {"Sphere", HitboxType::Sphere},
                                                   {"Capsule", HitboxType::Capsule}});
  registry.RegisterEnum<DamageOrder>(
      "DamageOrder", {{"High", DamageOrder::High}, {"Medium", DamageOrder::Medium}, {"Low", DamageOrder::Low}});
  registry.RegisterEnum<StuntOrder>(
      "StuntOrder", {{"High", StuntOrder::High}, {"Medium", StuntOrder::Medium}, {"Low", StuntOrder::Low}});
  registry.Register<SkillTypeBase_SO>("SkillTypeBase_SO");
  registry.Register<MovingSkill_SO>("MovingSkill_SO");
  registry.Register<SkillBase>("SkillBase");
  registry.Register<SkillBaseObjectPart>("SkillBaseObjectPart");
  registry.Register<HitboxCollider>("HitboxCollider");
  registry.Register<DynamicSkill>("DynamicSkill");
  registry.Register<SO_PracticeSkill>("SO_PracticeSkill");
  registry.Register<SBOP_PracticeSkill>("SBOP_PracticeSkill");
}

}  // namespace game
