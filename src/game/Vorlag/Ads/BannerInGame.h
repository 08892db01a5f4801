#pragma once
// Shows the in-game banner once ads are ready: at its first frame when they
// already are, else when data wires OnAdInitialized to the ads-initialised event.

#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class BannerInGame : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<BannerInGame>& type);
  void Start() override;
  void OnAdInitialized();
};

}  // namespace game
