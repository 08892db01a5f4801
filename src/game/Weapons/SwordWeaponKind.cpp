/*
 * Moves a sword's models between the hand and the body by hanging them under the holder's holding
 * points. Blades() from the concrete kind lists the rows and Place applies one row. A kind without
 * a hold delay is placed at once; one with a delay goes through a coroutine that checks the hold
 * serial before it moves anything.
 */
#include "Weapons/SwordWeaponKind.h"

#include "EntityBase.h"
#include "Weapons/WeaponObjectPart.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/math/Quaternion.h"

namespace game {

void SwordWeaponKind::Describe(engine::TypeBuilder<SwordWeaponKind>& type) { type.Base<PlayerWeaponKind>(); }

void SwordWeaponKind::Place(WeaponObjectPart& weapon_object, Blade blade, const Placement& placement) {
  EntityBase* holder = weapon_object.entity.Get();
  if (!holder) return;
  // Any blade other than Main or Sub ends up at the third transform, so a new Blade value needs
  // its own branch.
  engine::Transform* model = blade == Blade::Main  ? weapon_object.weaponTransform.Get()
                             : blade == Blade::Sub ? weapon_object.SubWeaponTransform.Get()
                                                   : weapon_object.SubWeaponTransform_2.Get();
  engine::Transform* point = nullptr;
  switch (placement.point) {
    case HoldingPoint::Root:
      point = holder->holdingRoot.Get();
      break;
    case HoldingPoint::Chest:
      point = holder->holdingChest.Get();
      break;
    case HoldingPoint::LeftHand:
      point = holder->holdingLeftHand.Get();
      break;
    case HoldingPoint::RightHand:
      point = holder->holdingRightHand.Get();
      break;
    case HoldingPoint::Head:
      point = holder->holdingHead.Get();
      break;
  }
  // A missing model or holding point leaves the blade where it was.
  if (!model || !point) return;
  // The parent is set first, since the offsets below are relative to the holding point.
  model->SetParent(point, false);
  model->SetLocalPosition(placement.localPos);
  model->SetLocalRotation(engine::Quaternion::Euler(placement.localRot));
}

void SwordWeaponKind::HoldWeaponObjectPrefab(WeaponObjectPart& weapon_object) {
  PlayerWeaponKind::HoldWeaponObjectPrefab(weapon_object);
  // Tests whether a delay exists, not its size: a delay of 0 would still take the coroutine path.
  if (HoldDelay()) {
    // HoldWeapon notes the change before calling here, so this serial belongs to the current hold.
    weapon_object.StartCoroutine(DelayHoldWeapon(&weapon_object, weapon_object.HoldChangeSerial()));
    return;
  }
  for (const BladePlacement& b : Blades()) Place(weapon_object, b.blade, b.onHand);
}

// Uses this kind again after the wait, so the kind has to outlive the routine.
engine::Routine SwordWeaponKind::DelayHoldWeapon(engine::Ref<WeaponObjectPart> weapon_object, uint64_t serial) {
  co_await engine::WaitForSeconds(HoldDelay().value_or(0.0f));
  // Put away (or taken again) while waiting: the hand is no longer its place.
  if (!weapon_object || weapon_object->HoldChangeSerial() != serial) co_return;
  for (const BladePlacement& b : Blades()) Place(*weapon_object, b.blade, b.onHand);
}

void SwordWeaponKind::UnholdWeaponObjectPrefab(WeaponObjectPart& weapon_object) {
  PlayerWeaponKind::UnholdWeaponObjectPrefab(weapon_object);
  for (const BladePlacement& b : Blades()) Place(weapon_object, b.blade, b.onLeg);
}

}  // namespace game
