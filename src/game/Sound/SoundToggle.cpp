/*
 * Describes the toggle wholly through its MixerSwitch base, adding no fields.
 */
#include "Sound/SoundToggle.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SoundToggle::Describe(engine::TypeBuilder<SoundToggle>& type) { type.Base<MixerSwitch>(); }

}  // namespace game
