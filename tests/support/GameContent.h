#pragma once
// The game's content as the game itself starts it: content root, every type
// the game registers, and the settings files (layers and tags, physics
// gravity and layer matrix). Tests that load the game's content call this
// once before their first scene, so what they see is what the game runs.
// Link game_type_registration and game_content_settings; GAME_CONTENT_DIR
// names the content folder.

#include "ContentSettings.h"
#include "RegisterAllTypes.h"

#include "engine/core/AppPaths.h"
#include "engine/core/serialization/TypeRegistry.h"

#include <gtest/gtest.h>

namespace enginetest {

inline void UseGameContent() {
  engine::AppPaths::SetContentRoot(GAME_CONTENT_DIR);
  RegisterAllTypes(engine::TypeRegistry::Instance());
  const engine::Status loaded = LoadContentSettings();
  ASSERT_TRUE(loaded.Ok()) << loaded.Error();
}

}  // namespace enginetest
