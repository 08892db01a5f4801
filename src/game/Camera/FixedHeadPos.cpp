/*
 * Caches its own transform on waking and registers the player reference as a data field.
 */
#include "Camera/FixedHeadPos.h"

#include "Human/Player/PlayerCharacter.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void FixedHeadPos::Awake() { selfTransform = &GetTransform(); }

void FixedHeadPos::Describe(engine::TypeBuilder<FixedHeadPos>& type) { type.Field("player", &FixedHeadPos::player); }

}  // namespace game
