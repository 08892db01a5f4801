#include "Environment/IslandDetector.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void IslandDetector::Describe(engine::TypeBuilder<IslandDetector>& type) {
  type.Field("selfGameobject", &IslandDetector::selfGameobject).Field("isUnlocked", &IslandDetector::isUnlocked);
}

}  // namespace game
