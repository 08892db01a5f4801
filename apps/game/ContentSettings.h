#pragma once
// The content's settings files, read once before the first scene loads by
// the game and by every test that runs the game's content:
//   settings/project.json  layer names and tags (engine::ProjectSettings)
//   settings/physics.json  gravity, the layer collision matrix and whether
//                          queries hit triggers (engine::PhysicsSettings::Default(),
//                          which every new world copies)
// The physics file names layers by their project names, so the project file
// comes first. A missing file keeps the defaults; a broken one fails with an
// error naming the file and field, and what was loaded before it stays.

#include "engine/core/Result.h"

engine::Status LoadContentSettings();
