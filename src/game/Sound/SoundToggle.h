#pragma once
// The sound switch: drives the mixer's "sound" level.

#include "Sound/MixerSwitch.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class SoundToggle final : public MixerSwitch {
 public:
  static void Describe(engine::TypeBuilder<SoundToggle>& type);
  SoundToggle() : MixerSwitch("sound") {}
};

}  // namespace game
