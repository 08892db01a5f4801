/*
 * Registers the ground kind as a field, so each object carries its own.
 */
#include "Sound/GetLandType.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void GetLandType::Describe(engine::TypeBuilder<GetLandType>& type) { type.Field("landType", &GetLandType::landType); }

}  // namespace game
