#pragma once
// The medium-rectangle format.

#include "Vorlag/Ads/TAdView.h"

namespace game {

class TAdMREC : public TAdView {
 public:
  const char* _adFormat() const override { return "mrec"; }
};

}  // namespace game
