#include "Vorlag/Ads/TAdAppOpen.h"

#include <utility>

namespace game {

void TAdAppOpen::Show(const std::string& placement, ShowCallback onShowed) {
  if (BeginFullScreenShow(placement, std::move(onShowed))) ShowOnNetwork();
}

}  // namespace game
