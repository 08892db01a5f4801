#include "Human/Player/DontDestroyPlayerWeaponBag.h"

#include "DataSaving/PlayerData.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void DontDestroyPlayerWeaponBag::Describe(engine::TypeBuilder<DontDestroyPlayerWeaponBag>& type) {
  type.Field("ListPlayerWeapon", &DontDestroyPlayerWeaponBag::ListPlayerWeapon);
}

void DontDestroyPlayerWeaponBag::RestoreMastery(const PlayerData& saved) {
  const size_t count = std::min(
      {saved.weaponsMastery_unique_id.size(), saved.weaponsMastery_level.size(), saved.weaponsMastery_exp.size()});
  for (size_t i = 0; i < count; ++i) {
    const std::string& id = saved.weaponsMastery_unique_id[i];
    if (WeaponObjectPart* weapon = GetWeaponObjectPart(id)) {
      weapon->RestoreSavedMastery(saved.weaponsMastery_level[i], saved.weaponsMastery_exp[i], id);
    }
  }
}

}  // namespace game
