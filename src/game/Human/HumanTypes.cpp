#include "Human/HumanTypes.h"

#include "Human/HealthBar.h"
#include "Human/ManaBar.h"
#include "Human/OnPointerHealthBar.h"
#include "Human/Player/PlayerExpManager.h"
#include "Human/Player/UI_LevelAndEXP.h"

namespace game {

void RegisterHumanTypes(engine::TypeRegistry& registry) {
  registry.Register<HealthBar>("HealthBar");
  registry.Register<ManaBar>("ManaBar");
  registry.Register<OnPointerHealthBar>("OnPointerHealthBar");
  registry.Register<PlayerExpManager>("PlayerExpManager");
  registry.Register<UI_LevelAndEXP>("UI_LevelAndEXP");
}

}  // namespace game
