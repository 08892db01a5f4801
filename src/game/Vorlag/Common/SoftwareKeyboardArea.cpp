/*
 * Reads the keyboard height from the screen service, or gives 0 while there are no services.
 */
#include "Vorlag/Common/SoftwareKeyboardArea.h"

#include "engine/services/ServicesSystem.h"

namespace game {

int SoftwareKeyboardArea::Height() {
  engine::Services* services = engine::ServicesSystem::Get();
  return services ? services->screen.SoftKeyboardHeight() : 0;
}

}  // namespace game
