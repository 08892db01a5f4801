#include "Sound/MixerSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void MixerSwitch::Describe(engine::TypeBuilder<MixerSwitch>& type) {
  type.Field("mixer", &MixerSwitch::mixer)
      .Field("toggle", &MixerSwitch::toggle)
      .Operation("MyValueChanged", &MixerSwitch::MyValueChanged);
}

// Without its toggle the switch cannot tell on from off: it leaves the level
// alone rather than silencing the game.
void MixerSwitch::MyValueChanged() {
  engine::AudioMixer* m = mixer.Get();
  const char* missing = !m ? "no mixer" : !toggle ? "no toggle" : nullptr;
  if (!missing && m->SetFloat(parameter_, IsOn() ? kOnDb : kOffDb)) return;
  if (!warned_) {
    engine::Log::Warning("{} on '{}': {}; the '{}' level is left as it is", parameter_, GetGameObject().GetName(),
                         missing ? missing : "the mixer does not expose it", parameter_);
    warned_ = true;
  }
}

}  // namespace game
