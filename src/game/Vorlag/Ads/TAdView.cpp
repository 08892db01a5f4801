#include "Vorlag/Ads/TAdView.h"

namespace game {

void TAdView::Show(const std::string& /*placement*/) {
  if (AdsOff()) return;
  _isUsed = true;
  if (HasUnitId()) ShowView();
}

void TAdView::Hide() {
  _isUsed = false;
  if (HasUnitId()) HideView();
}

void TAdView::ShowByOther() {
  if (_isUsed && HasUnitId()) ShowView();
}

void TAdView::HideByOther() {
  if (HasUnitId()) HideView();
}

}  // namespace game
