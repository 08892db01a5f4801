#pragma once
// Puts the weapons the saved inventory record marks as equipped into their
// on-screen weapon slots at the start of the game scene, the way the
// inventory screen's rebuild re-equips them. It takes the weapon objects from
// the player's weapon bag and does not take anything in hand: the player taps
// a slot for that. It stands in for the inventory's start until the bag and
// its screen are built, and then gives way to it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <string>
#include <vector>

namespace game {

class DontDestroyPlayerWeaponBag;
class WeaponSlotUIManager;
struct InventoryData;

class WeaponSlotStartEquip final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WeaponSlotStartEquip>& type);

  engine::Ref<WeaponSlotUIManager> weaponSlotUIManager;
  // Empty: the bag kept across scenes.
  engine::Ref<DontDestroyPlayerWeaponBag> playerWeaponBag;

  void Start() override;
  // Equips every weapon the record names as equipped (the eaten fruit too);
  // returns the item ids equipped, in the record's order. An id the bag does
  // not hold, or a weapon its slot refuses, is logged and skipped.
  std::vector<std::string> EquipSaved(const InventoryData& record);

 private:
  // One frame after the start: the weapons have made their skills by then.
  engine::Routine EquipNextFrame();
};

}  // namespace game
