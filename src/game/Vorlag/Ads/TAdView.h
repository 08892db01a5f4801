#pragma once
// What the banner and the medium rectangle share: a view on screen that the
// game wants shown or not (`_isUsed`, kept across the hides of full-screen
// formats). Show, Hide, ShowByOther and HideByOther follow the common rules
// over two network calls, ShowView and HideView, made only once a unit id is
// set; an adapter whose network needs more (a view that may not exist yet, a
// fresh view per show) overrides them.

#include "Vorlag/Ads/TControllableAd.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class TAdView : public TControllableAd {
 public:
  static void Describe(engine::TypeBuilder<TAdView>& type);
  bool _isUsed = false;

  // Nothing while ads are disabled or removed, not even `_isUsed`. The placement is not used.
  virtual void Show(const std::string& placement);
  // Works whatever the flags.
  virtual void Hide();
  void ShowByOther() override;
  void HideByOther() override;

 protected:
  virtual void ShowView() = 0;
  virtual void HideView() = 0;
};

}  // namespace game
