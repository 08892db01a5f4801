#include "Vorlag/Ads/TAdInter.h"

#include <utility>

namespace game {

void TAdInter::Show(const std::string& placement, ShowCallback onShowed) {
  if (BeginFullScreenShow(placement, std::move(onShowed))) ShowOnNetwork();
}

}  // namespace game
