/*
 * Start stores the fixed step and the first frame time; Update then refreshes only the frame time,
 * once a frame.
 */
#include "_Global/UpdateTimedeltatime.h"

#include "_Global/GlobalVariables.h"
#include "engine/core/Time.h"

namespace game {

void UpdateTimedeltatime::Start() {
  GlobalVariables::fixed_deltaTime = engine::Time::FixedDeltaTime();
  GlobalVariables::deltaTime = engine::Time::DeltaTime();
}

void UpdateTimedeltatime::Update() { GlobalVariables::deltaTime = engine::Time::DeltaTime(); }

}  // namespace game
