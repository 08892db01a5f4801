#pragma once
// The player's weapon objects by item id; one instance kept across scenes.

#include "Weapons/WeaponObjectPart.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"

#include <map>
#include <string>
#include <vector>

namespace game {

struct PlayerData;

class DontDestroyPlayerWeaponBag final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<DontDestroyPlayerWeaponBag>& type);
  std::vector<engine::Ref<WeaponObjectPart>> ListPlayerWeapon;
  std::map<std::string, engine::Ref<WeaponObjectPart>> PlayerWeaponDict;
  // The bag that lives on across scene changes; a later one is destroyed.
  static inline engine::Ref<DontDestroyPlayerWeaponBag> instance;

  void Awake() override;

  // The weapon object for an item id, or null when the bag holds none.
  WeaponObjectPart* GetWeaponObjectPart(const std::string& weapon_unique_name_id) const {
    auto it = PlayerWeaponDict.find(weapon_unique_name_id);
    return it == PlayerWeaponDict.end() ? nullptr : it->second.Get();
  }
  // Gives every weapon of the bag its saved mastery (brought into range).
  void RestoreMastery(const PlayerData& saved);
};

}  // namespace game
