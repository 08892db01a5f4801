/*
 * Indexes the player's weapon objects by item id when the component wakes, and hands saved mastery
 * to them through that index. Awake first settles which bag is the shared instance, then fills the
 * dictionary from the serialized list. RestoreMastery looks weapons up there, so it reaches none
 * before Awake has run.
 */
#include "Human/Player/DontDestroyPlayerWeaponBag.h"

#include "DataSaving/PlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void DontDestroyPlayerWeaponBag::Awake() {
  if (!instance) {
    instance = this;
    // Only a root object can be kept across scenes.
    if (!GetTransform().GetParent()) engine::DontDestroyOnLoad(&GetGameObject());
  } else if (instance.Get() != this) {
    // There is no return here, so a duplicate bag still fills its own dictionary below.
    engine::Destroy(&GetGameObject());
  }
  for (const auto& ref : ListPlayerWeapon) {
    WeaponObjectPart* weapon = ref.Get();
    WeaponBase* definition = weapon ? weapon->weaponBase.Get() : nullptr;
    ItemWeapon* item = definition ? definition->weapon_ui_so.Get() : nullptr;
    if (!item) {
      engine::Log::Warning(
          "{}: DontDestroyPlayerWeaponBag, ListPlayerWeapon: a weapon without an item record is left out",
          GetGameObject().GetName());
      continue;
    }
    PlayerWeaponDict[item->unique_item_id] = weapon;  // a later entry with the same id wins
  }
}

void DontDestroyPlayerWeaponBag::Describe(engine::TypeBuilder<DontDestroyPlayerWeaponBag>& type) {
  type.Field("ListPlayerWeapon", &DontDestroyPlayerWeaponBag::ListPlayerWeapon);
}

void DontDestroyPlayerWeaponBag::RestoreMastery(const PlayerData& saved) {
  // The three lists run in parallel and the shortest bounds the loop: 5 ids with 4 levels restore
  // indices 0 to 3.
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
