#include "Human/Player/DontDestroyPlayerWeaponBag.h"

#include "engine/core/GameObject.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void DontDestroyPlayerWeaponBag::Awake() {
  if (!instance) {
    instance = this;
    // Only a root object can be kept across scenes.
    if (!GetTransform().GetParent()) engine::DontDestroyOnLoad(&GetGameObject());
  } else if (instance.Get() != this) {
    engine::Destroy(&GetGameObject());
  }
  // The item ids come from the weapons' own records; the weapons fill the
  // dictionary as they are set up.
}

void DontDestroyPlayerWeaponBag::Describe(engine::TypeBuilder<DontDestroyPlayerWeaponBag>& type) {
  type.Field("ListPlayerWeapon", &DontDestroyPlayerWeaponBag::ListPlayerWeapon);
}

}  // namespace game
