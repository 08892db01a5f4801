#include "Human/Player/DontDestroyPlayerWeaponBag.h"

#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void DontDestroyPlayerWeaponBag::Describe(engine::TypeBuilder<DontDestroyPlayerWeaponBag>& type) {
  type.Field("ListPlayerWeapon", &DontDestroyPlayerWeaponBag::ListPlayerWeapon);
}

}  // namespace game
