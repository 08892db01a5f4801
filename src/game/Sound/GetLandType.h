#pragma once
// Marks a ground object (tagged "Ground") with the kind of ground it is.

#include "Sound/LandType.h"
#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class GetLandType final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GetLandType>& type);
  LandType landType = LandType::None;
};

}  // namespace game
