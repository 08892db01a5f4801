#pragma once
// The app-open format: a full-screen advert shown on launch and on return to the app.

#include "Vorlag/Ads/TAd.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class TAdAppOpen : public TAd {
 public:
  static void Describe(engine::TypeBuilder<TAdAppOpen>& type);
  const char* _adFormat() const override { return "app_open"; }

  // Exactly one result per call, on `eventShowResult` and to `onShowed` (which
  // may be empty): Unavailable at once when not ready, else Success when the
  // advert is closed or Failed when it cannot be displayed.
  virtual void Show(const std::string& placement, ShowCallback onShowed);

 protected:
  // The network call of an accepted show.
  virtual void ShowOnNetwork() = 0;
};

}  // namespace game
