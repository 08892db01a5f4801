/*
 * Enters the bars, behaviours, joysticks, weapon states, enemies and their helpers in the engine's
 * type registry, each under a string name, together with two enums. RegisterHumanTypes does it all
 * in one straight run without conditions, so one call offers the whole set. Each class is named as
 * a template argument, which is why so many headers are included here. The animation state hooks
 * are set up last, by a call that takes no registry.
 */
#include "Human/HumanTypes.h"

#include "HUD/AttackEnemyButtonClick.h"
#include "HUD/Joystick.h"
#include "HUD/JoystickBase.h"
#include "HUD/PlayerAttackJoystick.h"
#include "HUD/VariableJoystick.h"
#include "Human/AnimationStates/AnimationStateTypes.h"
#include "Human/BasePlayerTPose.h"
#include "Human/BasicBehaviour.h"
#include "Human/CC_Hand.h"
#include "Human/CC_NormalHuman.h"
#include "Human/CC_OneHandMace.h"
#include "Human/CC_OneHandSword.h"
#include "Human/CC_Trident.h"
#include "Human/CC_TwoHandSword.h"
#include "Human/Enemy/BossSkillRange.h"
#include "Human/Enemy/EABTValue.h"
#include "Human/Enemy/EditNavmeshOffset.h"
#include "Human/Enemy/EditorDataReadJSON.h"
#include "Human/Enemy/EditorDataWriteJSON.h"
#include "Human/Enemy/EditorStatsManager.h"
#include "Human/Enemy/EnemyBase.h"
#include "Human/Enemy/EnemyJoystick.h"
#include "Human/Enemy/EnemyMoveBehaviour.h"
#include "Human/Enemy/EnemySkillPool.h"
#include "Human/Enemy/EnemySpawner.h"
#include "Human/Enemy/EnemyStatEntry.h"
#include "Human/Enemy/EnemyStatTable.h"
#include "Human/Enemy/PatrolPointRandom.h"
#include "Human/Enemy/EnemyPlayerMoveBehaviour.h"
#include "Human/Enemy/PlayerEnemyEntityBase.h"
#include "Human/Enemy/PlayerEnemyTypes.h"
#include "Human/Enemy/RaycastFront.h"
#include "Human/Enemy/RaycastLeft.h"
#include "Human/Enemy/RaycastRight.h"
#include "Human/Enemy/RaycastTriggerBox.h"
#include "Human/Enemy/SkillRange.h"
#include "Human/Enemy/enemy_jungle_0001.h"
#include "Human/Enemy/enemy_jungle_0002.h"
#include "Human/Enemy/enemy_jungle_0003.h"
#include "Human/Enemy/enemy_pirate_0001.h"
#include "Human/Enemy/enemy_pirate_0002.h"
#include "Human/Enemy/enemy_village_0001.h"
#include "Human/Enemy/enemy_village_0002.h"
#include "Human/Enemy/enemy_village_0003.h"
#include "Human/Enemy/TrainingTarget.h"
#include "Human/HealthBar.h"
#include "Human/ManaBar.h"
#include "Human/MoveBehaviour.h"
#include "Human/OnPointerHealthBar.h"
#include "Human/UseSkillBehaviour.h"
#include "Human/Player/HeadlessMoveStick.h"
#include "Human/Player/MoveToTarget.h"
#include "Human/Player/PlayerSceneLinks.h"
#include "Human/Player/NearPlayerAttack.h"
#include "Human/Player/PlayerExpManager.h"
#include "Human/Player/UI_LevelAndEXP.h"

namespace game {

// A new type needs its header above and a line here, with the text spelled like the class, as on
// all the lines below. There is no guard against a second call, so what a repeat does is up to the
// registry.
void RegisterHumanTypes(engine::TypeRegistry& registry) {
  // The text is independent of the C++ identifier. Renaming the class alone leaves the registered
  // name as it was, and changing the text alone still compiles but registers the type under
  // another name.
  registry.Register<HealthBar>("HealthBar");
  registry.Register<ManaBar>("ManaBar");
  registry.Register<OnPointerHealthBar>("OnPointerHealthBar");
  registry.Register<PlayerExpManager>("PlayerExpManager");
  registry.Register<UI_LevelAndEXP>("UI_LevelAndEXP");
  registry.Register<BasicBehaviour>("BasicBehaviour");
  // MoveBehaviour describes its fields without naming a base, and GenericBehaviour has no line in
  // this function. Inherited fields such as behaviourCode are therefore not part of that
  // description; MoveBehaviorStart sets the code at run time.
  registry.Register<MoveBehaviour>("MoveBehaviour");
  registry.Register<HeadlessMoveStick>("HeadlessMoveStick");
  registry.Register<UseSkillBehaviour>("UseSkillBehaviour");
  registry.Register<JoystickBase>("JoystickBase");
  registry.Register<Joystick>("Joystick");
  registry.Register<VariableJoystick>("VariableJoystick");
  registry.Register<PlayerAttackJoystick>("PlayerAttackJoystick");
  registry.Register<NearPlayerAttack>("NearPlayerAttack");
  registry.Register<MoveToTarget>("MoveToTarget");
  registry.Register<PlayerSceneLinks>("PlayerSceneLinks");
  registry.Register<AttackEnemyButtonClick>("AttackEnemyButtonClick");
  registry.Register<BasePlayerTPose>("BasePlayerTPose");
  registry.Register<CC_Hand>("CC_Hand");
  registry.Register<CC_NormalHuman>("CC_NormalHuman");
  registry.Register<CC_OneHandMace>("CC_OneHandMace");
  registry.Register<CC_OneHandSword>("CC_OneHandSword");
  registry.Register<CC_Trident>("CC_Trident");
  registry.Register<CC_TwoHandSword>("CC_TwoHandSword");
  // Each text is tied to its enumerator and not to a position or number: "jungle_2" means
  // QuestID::jungle_2 whatever its numeric value. A new quest needs a pair here besides its
  // enumerator, and the compiler does not report one that is left out.
  registry.RegisterEnum<QuestID>("QuestID", {{"pirate_starter_1", QuestID::pirate_starter_1},
                                             {"pirate_starter_2", QuestID::pirate_starter_2},
                                             {"jungle_1", QuestID::jungle_1},
                                             {"jungle_2", QuestID::jungle_2},
                                             {"jungle_3", QuestID::jungle_3},
                                             {"pirate_village_1", QuestID::pirate_village_1},
                                             {"pirate_village_2", QuestID::pirate_village_2},
                                             {"pirate_village_3", QuestID::pirate_village_3}});
  registry.Register<EnemyStat>("EnemyStat");
  registry.Register<EnemyStatEntry>("EnemyStatEntry");
  registry.Register<EnemyStatTable>("EnemyStatTable");
  // Kinds such as enemy_jungle_0003 describe only this base, so their fields come from EnemyBase's
  // description. It is registered ahead of them; keep that order unless the registry is known to
  // accept a base that comes later.
  registry.Register<EnemyBase>("EnemyBase");
  // The kinds get a line each even where their descriptions are alike, because the registered name
  // is what tells one from another.
  registry.Register<enemy_pirate_0001>("enemy_pirate_0001");
  registry.Register<enemy_pirate_0002>("enemy_pirate_0002");
  registry.Register<enemy_jungle_0001>("enemy_jungle_0001");
  registry.Register<enemy_jungle_0002>("enemy_jungle_0002");
  registry.Register<enemy_jungle_0003>("enemy_jungle_0003");
  registry.Register<enemy_village_0001>("enemy_village_0001");
  registry.Register<enemy_village_0002>("enemy_village_0002");
  registry.Register<enemy_village_0003>("enemy_village_0003");
  registry.Register<EnemySkillPool>("EnemySkillPool");
  registry.Register<EnemySpawner>("EnemySpawner");
  registry.Register<PatrolPointRandom>("PatrolPointRandom");
  registry.Register<EditorStatsManager>("EditorStatsManager");
  registry.Register<EABTValue>("EABTValue");
  registry.Register<EditNavmeshOffset>("EditNavmeshOffset");
  registry.Register<EnemyMoveBehaviour>("EnemyMoveBehaviour");
  registry.Register<SkillRange>("SkillRange");
  registry.Register<BossSkillRange>("BossSkillRange");
  registry.Register<EnemyJoystick>("EnemyJoystick");
  registry.Register<EditorDataReadJSON>("EditorDataReadJSON");
  registry.Register<EditorDataWriteJSON>("EditorDataWriteJSON");
  registry.Register<TrainingTarget>("TrainingTarget");
  // As with QuestID, the pairs bind by name, so a renamed style needs its text and its enumerator
  // changed together if the two are to stay alike.
  registry.RegisterEnum<EnemyStyleType>("EnemyStyleType", {{"FullPoke", EnemyStyleType::FullPoke},
                                                           {"MainPokeSubMelee", EnemyStyleType::MainPokeSubMelee},
                                                           {"MainMeleeSubPoke", EnemyStyleType::MainMeleeSubPoke},
                                                           {"FullMelee", EnemyStyleType::FullMelee}});
  registry.Register<PlayerEnemyEntityBase>("PlayerEnemyEntityBase");
  registry.Register<EnemyPlayerMoveBehaviour>("EnemyPlayerMoveBehaviour");
  registry.Register<RaycastTriggerBox>("RaycastTriggerBox");
  registry.Register<RaycastFront>("RaycastFront");
  registry.Register<RaycastLeft>("RaycastLeft");
  registry.Register<RaycastRight>("RaycastRight");
  // Runs once the registrations above are done, so hooks that come to depend on a registered type
  // will find it in place.
  RegisterAnimationStateHooks();
}

}  // namespace game
