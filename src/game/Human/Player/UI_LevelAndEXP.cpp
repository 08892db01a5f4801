/*
 * Registers the level text and experience bar under the names that serialized data uses.
 */
#include "Human/Player/UI_LevelAndEXP.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void UI_LevelAndEXP::Describe(engine::TypeBuilder<UI_LevelAndEXP>& type) {
  type.Field("level_text", &UI_LevelAndEXP::level_text).Field("exp_bar", &UI_LevelAndEXP::exp_bar);
}

}  // namespace game
