#pragma once
// The launch counter and the app-open step: from the second launch on, an
// app-open advert is waited for up to waitTotalDuration seconds and shown
// when one loads in time.

#include "Vorlag/Ads/AdResult.h"
#include "Vorlag/Events/SharedValueTypes.h"
#include "Vorlag/UI/Progress.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>

namespace game {

class AppOpenLoading final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AppOpenLoading>& type);
  BoolReference refAdDisabled;
  BoolReference refAdRemoved;
  IntReference refSessionCount;  // a save-enabled shared int in data
  float waitTotalDuration = 5.0f;
  float waitedDuration = 0.0f;
  bool waiting = false;
  engine::Event<> eventDoneTry;
  engine::Ref<Progress> progress;
  std::string placement = "game-loading";

  void Start() override;
  void Update() override;

  void OnLocalDataLoaded();
  void OnAppOpenLoaded(const AdResult& result);
  void OnAppOpenAdShowed(const AdResult& result);
  void DoneTry();
};

}  // namespace game
