#include "Loading/LoadingSplash.h"

namespace game {

void LoadingSplash::Show() { GetGameObject().SetActive(true); }

void LoadingSplash::Hide() { GetGameObject().SetActive(false); }

}  // namespace game
