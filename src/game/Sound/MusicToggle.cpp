/*
 * Registers the fields and operation inherited from MixerSwitch, adding none.
 */
#include "Sound/MusicToggle.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void MusicToggle::Describe(engine::TypeBuilder<MusicToggle>& type) { type.Base<MixerSwitch>(); }

}  // namespace game
