#pragma once
// Marks a ground object with the kind of surface it is. This class grows with
// the sound code.

#include "Sound/LandType.h"
#include "engine/core/Component.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class GetLandType : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<GetLandType>& type);
  LandType landType = LandType::None;
};

}  // namespace game
