#include "Sound/MixerSwitch.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void MixerSwitch::Describe(engine::TypeBuilder<MixerSwitch>& type) {
  type.Field("mixer", &MixerSwitch::mixer)
      .Field("toggle", &MixerSwitch::toggle)
      .Operation("MyValueChanged", &MixerSwitch::MyValueChanged);
}

}  // namespace game
