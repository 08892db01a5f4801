/*
 * Turns the blade about z by a negative angle scaled to the fixed step: at speed 5 and a 0.02 s
 * step, -0.1 degrees per step.
 */
#include "Environment/WindmillRoll.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void WindmillRoll::FixedUpdate() {
  if (windmill_blade) windmill_blade->Rotate({0.0f, 0.0f, -rotate_speed * engine::Time::FixedDeltaTime()});
}

void WindmillRoll::Describe(engine::TypeBuilder<WindmillRoll>& type) {
  type.Field("windmill_blade", &WindmillRoll::windmill_blade).Field("rotate_speed", &WindmillRoll::rotate_speed);
}

}  // namespace game
