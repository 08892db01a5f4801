#pragma once
// The music switch: drives the mixer's "music" level.

#include "Sound/MixerSwitch.h"

namespace game {

class MusicToggle final : public MixerSwitch {
 public:
  MusicToggle() : MixerSwitch("music") {}
};

}  // namespace game
