#pragma once
// The island enemies' death sounds, chosen by the enemy's name.

#include "Sound/SoundBankBase.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string_view>

namespace game {

class EnemySoundController final : public SoundBankBase {
 public:
  static void Describe(engine::TypeBuilder<EnemySoundController>& type);
  ClipBank HumanDie;
  ClipBank MonkeyDie;
  ClipBank BigMonkeyDie;
  engine::Ref<engine::AudioClip> KingGorillaDie;

  // "Monkey": a clip of MonkeyDie; "Gorila": of BigMonkeyDie; "Kinger":
  // KingGorillaDie; any other name: a clip of HumanDie.
  void PlayDieSound(std::string_view entityName, const engine::Vector3& position);
};

}  // namespace game
