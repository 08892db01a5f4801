#pragma once
// Shows the application's version text, unchanged.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/Text.h"

namespace game {

class VersionShow final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<VersionShow>& type);
  engine::Ref<engine::Text> text;
  void Awake() override;
};

}  // namespace game
