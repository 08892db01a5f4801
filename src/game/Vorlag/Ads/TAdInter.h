#pragma once
// The interstitial format: a full-screen advert between screens.

#include "Vorlag/Ads/TAd.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TAdInter : public TAd {
 public:
  static void Describe(engine::TypeBuilder<TAdInter>& type);
  const char* _adFormat() const override { return "inter"; }

  // The result rules of TAdAppOpen::Show.
  virtual void Show(const std::string& placement, ShowCallback onShowed);

 protected:
  virtual void ShowOnNetwork() = 0;
};

}  // namespace game
