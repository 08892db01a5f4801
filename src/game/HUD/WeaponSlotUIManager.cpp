/*
 * Keeps the selection and tap lock that the weapon slots share, and maps a weapon's slot index to
 * its slot.
 */
#include "HUD/WeaponSlotUIManager.h"

#include "HUD/WeaponSlotUI.h"
#include "engine/core/serialization/TypeBuilder.h"

namespace game {

void WeaponSlotUIManager::Describe(engine::TypeBuilder<WeaponSlotUIManager>& type) {
  type.Field("slotFirst", &WeaponSlotUIManager::slotFirst)
      .Field("slotSecond", &WeaponSlotUIManager::slotSecond)
      .Field("slotThird", &WeaponSlotUIManager::slotThird)
      .RuntimeState("selectedSlotNow", &WeaponSlotUIManager::selectedSlotNow)
      .RuntimeState("isDelaying", &WeaponSlotUIManager::isDelaying);
}

// Indices outside 0 to 2, such as the -1 used for a weapon without a definition, give null; so
// does a slot left unbound.
WeaponSlotUI* WeaponSlotUIManager::SlotByIndex(int index) const {
  switch (index) {
    case 0:
      return slotFirst.Get();
    case 1:
      return slotSecond.Get();
    case 2:
      return slotThird.Get();
    default:
      return nullptr;
  }
}

}  // namespace game
