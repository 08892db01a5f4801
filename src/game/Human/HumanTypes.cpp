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

void RegisterHumanTypes(engine::TypeRegistry& registry) {
  registry.Register<HealthBar>("HealthBar");
  registry.Register<ManaBar>("ManaBar");
  registry.Register<OnPointerHealthBar>("OnPointerHealthBar");
  registry.Register<PlayerExpManager>("PlayerExpManager");
  registry.Register<UI_LevelAndEXP>("UI_LevelAndEXP");
  registry.Register<BasicBehaviour>("BasicBehaviour");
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
  registry.Register<TrainingTarget>("TrainingTarget");
  RegisterAnimationStateHooks();
}

}  // namespace game
