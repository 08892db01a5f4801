#pragma once
// The medium-rectangle format. `_isUsed` remembers whether
// the game wants the medium rectangle on screen, across the hides of full-screen formats.
//
// Show, Hide, ShowByOther and HideByOther follow the common rules over two
// network calls, ShowView and HideView, made only once a unit id is set; an
// adapter whose network needs more (a view that may not exist yet, a fresh
// view per show) overrides them.

#include "Vorlag/Ads/TControllableAd.h"

namespace game {

class TAdMREC : public TControllableAd {
 public:
  bool _isUsed = false;

  const char* _adFormat() const override { return "mrec"; }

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
