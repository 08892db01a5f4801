#pragma once
// The HUD's three weapon slots and which one is selected (its weapon in hand).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

namespace game {

class WeaponSlotUI;

class WeaponSlotUIManager final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<WeaponSlotUIManager>& type);

  engine::Ref<WeaponSlotUI> slotFirst, slotSecond, slotThird;
  engine::Ref<WeaponSlotUI> selectedSlotNow;
  bool isDelaying = false;

  // The slot of a slot index (0..2), or null.
  WeaponSlotUI* SlotByIndex(int index) const;
};

}  // namespace game
