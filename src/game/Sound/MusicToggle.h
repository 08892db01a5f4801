#pragma once
// The music switch: drives the mixer's "music" level.

#include "Sound/MixerSwitch.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class MusicToggle final : public MixerSwitch {
 public:
  static void Describe(engine::TypeBuilder<MusicToggle>& type);
  MusicToggle() : MixerSwitch("music") {}
};

}  // namespace game
