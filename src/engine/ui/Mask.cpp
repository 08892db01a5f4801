/*
 * Registers the mask's one serialized setting with the type builder.
 */
#include "engine/ui/Mask.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace engine {

void Mask::Describe(TypeBuilder<Mask>& type) { type.Field("showMaskGraphic", &Mask::showMaskGraphic_); }

}  // namespace engine
