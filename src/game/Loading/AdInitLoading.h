#pragma once
// The start-up step that waits for the ad networks to finish their start-up.
// There is no time limit: a build with ads disabled does not wait for it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class AdInitLoading final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<AdInitLoading>& type);
  bool waiting = false;
  engine::Event<> eventDoneTry;

  void Start() override;
  void Update() override;
  void DoneTry();
};

}  // namespace game
