#pragma once
// The three trails of a sword. Each trail emits by its own settings, so
// switching them from here has nothing to do: ActiveTrail and DisableTrail
// are kept for the skills that call them.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/TrailRenderer.h"

namespace game {

class SwordTrailActive final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SwordTrailActive>& type);

  void ActiveTrail() {}
  void DisableTrail() {}

  engine::Ref<engine::TrailRenderer> ProTrailDistort;
  engine::Ref<engine::TrailRenderer> ProTrailShort;
  engine::Ref<engine::TrailRenderer> ProTrailLong;
};

}  // namespace game
