/*
 * Awake copies the version string into the referenced Text once, and does nothing when the
 * reference yields null.
 */
#include "_Global/VersionShow.h"

#include "engine/core/Application.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void VersionShow::Awake() {
  if (engine::Text* t = text.Get()) t->SetText(engine::Application::Version());
}

void VersionShow::Describe(engine::TypeBuilder<VersionShow>& type) { type.Field("text", &VersionShow::text); }

}  // namespace game
