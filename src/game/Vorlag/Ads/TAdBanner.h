#pragma once
// The banner format (also the collapsible banner).

#include "Vorlag/Ads/TAdView.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TAdBanner : public TAdView {
 public:
  static void Describe(engine::TypeBuilder<TAdBanner>& type);
  const char* _adFormat() const override { return "banner"; }
};

}  // namespace game
