/*
 * Shows and hides the splash by switching its whole object on or off. The described
 * AutoUnparentOnCreate is inherited from the singleton base, not declared here.
 */
#include "Loading/LoadingSplash.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void LoadingSplash::Show() { GetGameObject().SetActive(true); }

void LoadingSplash::Hide() { GetGameObject().SetActive(false); }

void LoadingSplash::Describe(engine::TypeBuilder<LoadingSplash>& type) {
  type.Field("AutoUnparentOnCreate", &LoadingSplash::AutoUnparentOnCreate)
      .Operation("Show", &LoadingSplash::Show)
      .Operation("Hide", &LoadingSplash::Hide);
}

}  // namespace game
