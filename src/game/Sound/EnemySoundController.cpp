/*
 * Maps an enemy's name to a death clip and plays it through the shared bank code.
 */
#include "Sound/EnemySoundController.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void EnemySoundController::Describe(engine::TypeBuilder<EnemySoundController>& type) {
  type.Field("HumanDie", &EnemySoundController::HumanDie)
      .Field("MonkeyDie", &EnemySoundController::MonkeyDie)
      .Field("BigMonkeyDie", &EnemySoundController::BigMonkeyDie)
      .Field("KingGorillaDie", &EnemySoundController::KingGorillaDie);
}

void EnemySoundController::PlayDieSound(std::string_view entityName, const engine::Vector3& position) {
  // Matches are exact, including case and spelling: "Gorila" reaches BigMonkeyDie, while "Gorilla"
  // would fall through to HumanDie without a warning.
  if (entityName == "Monkey") {
    PlayRandom(MonkeyDie, "MonkeyDie", position);
  } else if (entityName == "Gorila") {
    PlayRandom(BigMonkeyDie, "BigMonkeyDie", position);
  } else if (entityName == "Kinger") {
    // This field is one clip, not a bank, so there is no draw.
    PlayClip(KingGorillaDie.Get(), "KingGorillaDie", position);
  } else {
    PlayRandom(HumanDie, "HumanDie", position);
  }
}

}  // namespace game
