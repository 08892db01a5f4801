#pragma once
// What the sword kinds add: where each blade sits in the hand while held and
// on the body while put away. Kinds with a hold delay move the blade into the
// hand only after the delay; a put-away (or another take-in-hand) before it
// has passed cancels that move.

#include "Weapons/PlayerWeaponKind.h"
#include "engine/math/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>

namespace game {

class SwordWeaponKind : public PlayerWeaponKind {
 public:
  static void Describe(engine::TypeBuilder<SwordWeaponKind>& type);

  enum class Blade { Main, Sub, Sub2 };
  enum class HoldingPoint { Root, Chest, LeftHand, RightHand, Head };
  struct Placement {
    HoldingPoint point;
    engine::Vector3 localPos;
    engine::Vector3 localRot;  // Euler degrees
  };
  struct BladePlacement {
    Blade blade;
    Placement onHand;
    Placement onLeg;
  };

  virtual std::span<const BladePlacement> Blades() const = 0;
  // Seconds before the blade reaches the hand; none: at once.
  virtual std::optional<float> HoldDelay() const { return std::nullopt; }

  void HoldWeaponObjectPrefab(WeaponObjectPart& weapon_object) override;
  void UnholdWeaponObjectPrefab(WeaponObjectPart& weapon_object) override;
  // The delayed hold, for the caller to start on the weapon object: does
  // nothing once the hold of `serial` has been followed by another change.
  engine::Routine DelayHoldWeapon(engine::Ref<WeaponObjectPart> weapon_object, uint64_t serial);

  static void Place(WeaponObjectPart& weapon_object, Blade blade, const Placement& placement);
};

}  // namespace game
