/*
 * Exposes the three trail references as fields and ActiveTrail and DisableTrail as operations, so
 * data can set the former and call the latter by name.
 */
#include "Particle/SwordTrailActive.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void SwordTrailActive::Describe(engine::TypeBuilder<SwordTrailActive>& type) {
  type.Field("ProTrailDistort", &SwordTrailActive::ProTrailDistort)
      .Field("ProTrailShort", &SwordTrailActive::ProTrailShort)
      .Field("ProTrailLong", &SwordTrailActive::ProTrailLong)
      .Operation("ActiveTrail", &SwordTrailActive::ActiveTrail)
      .Operation("DisableTrail", &SwordTrailActive::DisableTrail);
}

}  // namespace game
