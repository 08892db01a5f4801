#include "_Global/VersionShow.h"

#include "engine/core/Application.h"

namespace game {

void VersionShow::Awake() {
  if (engine::Text* t = text.Get()) t->SetText(engine::Application::Version());
}

}  // namespace game
