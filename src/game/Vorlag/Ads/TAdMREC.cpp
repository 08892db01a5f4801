#include "Vorlag/Ads/TAdMREC.h"

namespace game {

void TAdMREC::Show(const std::string& /*placement*/) {
  if (AdsOff()) return;
  _isUsed = true;
  if (HasUnitId()) ShowView();
}

void TAdMREC::Hide() {
  _isUsed = false;
  if (HasUnitId()) HideView();
}

void TAdMREC::ShowByOther() {
  if (_isUsed && HasUnitId()) ShowView();
}

void TAdMREC::HideByOther() {
  if (HasUnitId()) HideView();
}

}  // namespace game
