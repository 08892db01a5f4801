#pragma once
// The sound switch: drives the mixer's "sound" level.

#include "Sound/MixerSwitch.h"

namespace game {

class SoundToggle final : public MixerSwitch {
 public:
  SoundToggle() : MixerSwitch("sound") {}
};

}  // namespace game
