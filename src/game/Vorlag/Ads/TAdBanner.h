#pragma once
// The banner format (also the collapsible banner).

#include "Vorlag/Ads/TAdView.h"

namespace game {

class TAdBanner : public TAdView {
 public:
  const char* _adFormat() const override { return "banner"; }
};

}  // namespace game
