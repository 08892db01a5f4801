#include "Vorlag/Ads/TAdBanner.h"

namespace game {

void TAdBanner::Show(const std::string& /*placement*/) {
  if (AdsOff()) return;
  _isUsed = true;
  if (HasUnitId()) ShowView();
}

void TAdBanner::Hide() {
  _isUsed = false;
  if (HasUnitId()) HideView();
}

void TAdBanner::ShowByOther() {
  if (_isUsed && HasUnitId()) ShowView();
}

void TAdBanner::HideByOther() {
  if (HasUnitId()) HideView();
}

}  // namespace game
