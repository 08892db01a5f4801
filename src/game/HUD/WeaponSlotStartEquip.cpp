/*
 * Restores the equipped weapons when the scene starts. Start launches a routine that waits a
 * frame, reads the inventory record and hands it to EquipSaved, which gathers the equipped ids,
 * finds each weapon in the bag and offers it to the slot its definition names. A missing record,
 * bag or slot manager is logged and nothing is equipped.
 */
#include "HUD/WeaponSlotStartEquip.h"

#include "DataSaving/PlayerDataManager.h"
#include "HUD/WeaponSlotUI.h"
#include "HUD/WeaponSlotUIManager.h"
#include "Human/Player/DontDestroyPlayerWeaponBag.h"
#include "Weapons/WeaponBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"

#include <algorithm>

namespace game {

void WeaponSlotStartEquip::Describe(engine::TypeBuilder<WeaponSlotStartEquip>& type) {
  type.Field("weaponSlotUIManager", &WeaponSlotStartEquip::weaponSlotUIManager)
      .Field("playerWeaponBag", &WeaponSlotStartEquip::playerWeaponBag);
}

void WeaponSlotStartEquip::Start() { StartCoroutine(EquipNextFrame()); }

engine::Routine WeaponSlotStartEquip::EquipNextFrame() {
  // The wait also lets slots that start in the same frame finish their own Start, which puts
  // weapons away and hides the button of an empty slot.
  co_await engine::NextFrame{};
  std::optional<InventoryData> record = PlayerDataManager::ReadData(PlayerDataManager::DataType::InventoryData,
                                                                    static_cast<const InventoryData*>(nullptr));
  if (!record) {
    engine::Log::Warning("{}: WeaponSlotStartEquip: no saved inventory record, no weapon equipped",
                         GetGameObject().GetName());
    co_return;
  }
  EquipSaved(*record);
}

std::vector<std::string> WeaponSlotStartEquip::EquipSaved(const InventoryData& record) {
  std::vector<std::string> equipped;
  DontDestroyPlayerWeaponBag* bag =
      playerWeaponBag ? playerWeaponBag.Get() : DontDestroyPlayerWeaponBag::instance.Get();
  if (!bag || !weaponSlotUIManager) {
    engine::Log::Warning("{}: WeaponSlotStartEquip: {} missing, no weapon equipped", GetGameObject().GetName(),
                         bag ? "field 'weaponSlotUIManager'" : "the player's weapon bag");
    return equipped;
  }
  std::vector<std::string> ids;
  // The fruit has its own field in the record and goes first, ahead of the ids from the arrays.
  if (!record.Fruit_slot_unique_id.empty()) ids.push_back(record.Fruit_slot_unique_id);
  // The two arrays pair entry by entry; a longer one's tail has no partner.
  const size_t pairs = std::min(record.IShopItem_unique_id.size(), record.IShopItem_is_equipped.size());
  for (size_t i = 0; i < pairs; ++i) {
    if (record.IShopItem_is_equipped[i]) ids.push_back(record.IShopItem_unique_id[i]);
  }
  for (const std::string& id : ids) {
    WeaponObjectPart* weapon = bag->GetWeaponObjectPart(id);
    if (!weapon) {
      // Accessories and cosmetics are equipped by the inventory, not here.
      engine::Log::Debug("{}: WeaponSlotStartEquip: saved record 'InventoryData': '{}' is not a weapon of the bag",
                         GetGameObject().GetName(), id);
      continue;
    }
    // A weapon without a definition gets -1, for which SlotByIndex returns null, so it ends in the
    // warning below.
    const int index = weapon->weaponBase ? weapon->weaponBase->WeaponSlotIndex : -1;
    WeaponSlotUI* slot = weaponSlotUIManager->SlotByIndex(index);
    // Despite its name, CanEquipWeapon does the equipping when it returns true, so it must be
    // called just once per weapon. If two ids belong to the same slot, both succeed and the later
    // weapon displaces the earlier.
    if (!slot || !slot->CanEquipWeapon(weapon)) {
      engine::Log::Warning(
          "{}: WeaponSlotStartEquip: saved record 'InventoryData': weapon '{}' has no slot {}, "
          "left unequipped",
          GetGameObject().GetName(), id, index);
      continue;
    }
    equipped.push_back(id);
  }
  return equipped;
}

}  // namespace game
