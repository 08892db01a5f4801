/*
 * Fixes the format name that results carry and takes its other behaviour from TAdView.
 */
#pragma once
// The medium-rectangle format.

#include "Vorlag/Ads/TAdView.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TAdMREC : public TAdView {
 public:
  static void Describe(engine::TypeBuilder<TAdMREC>& type);
  const char* _adFormat() const override { return "mrec"; }
};

}  // namespace game
