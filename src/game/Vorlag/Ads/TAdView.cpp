/*
 * Keeps the game's wish in `_isUsed` apart from the network calls, so a temporary hide can be
 * undone.
 */
#include "Vorlag/Ads/TAdView.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void TAdView::Show(const std::string& /*placement*/) {
  if (AdsOff()) return;
  // Set before the unit id check, so a view requested too early can still appear through a later
  // ShowByOther.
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

void TAdView::Describe(engine::TypeBuilder<TAdView>& type) {
  type.Base<TControllableAd>()
      .Field("_isUsed", &TAdView::_isUsed)
      .Operation("Show", &TAdView::Show)
      .Operation("Hide", &TAdView::Hide);
}

}  // namespace game
