#pragma once
// One faded prop: the renderer and the shared materials it had before fading,
// put back when the prop leaves the occluder volume. Holding the renderer by
// handle keeps a prop destroyed while faded from being touched.

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <vector>

namespace game {

struct ObjectToTransparent {
  engine::Ref<engine::Renderer> renderer;
  std::vector<std::shared_ptr<engine::Material>> old_materials;
  bool isCasted = true;
};

}  // namespace game
