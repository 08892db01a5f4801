/*
 * Gives static access to the clocks of the current world: the getters read its TimeState through
 * Clock, and only the time scale can be set.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
const TimeState& Clock() {
  // With no current world the getters read these defaults, such as a time scale of 1 and a fixed
  // step of 0.02.
  static const TimeState idle;
  World* world = World::CurrentOrNull();
  return world ? world->GetTime() : idle;
}
}  // namespace

float Time::DeltaTime() { return Clock().deltaTime; }
float Time::UnscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::TimeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) {
  if (World* world = World::CurrentOrNull()) world->GetTime().timeScale = scale < 0.0f ? 0.0f : scale;
}
double Time::GameTime() { return Clock().time; }
double Time::UnscaledTime() { return Clock().unscaledTime; }
double Time::FixedTime() { return Clock().fixedTime; }
double Time::RealtimeSinceStartup() { return Clock().realtimeSinceStartup; }
uint64_t Time::FrameCount() { return Clock().frameCount; }
bool Time::InFixedStep() { return Clock().inFixedStep; }

}  // namespace engine
