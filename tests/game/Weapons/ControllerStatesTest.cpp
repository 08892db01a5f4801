// Every animation controller a weapon switches its holder to has every state
// the weapon's kind plays and the four the dash plays (a dash may start with
// any weapon in hand), so no skill ends up asking the animator for a state it
// does not have. The normal controller, which a holder falls back to, is
// checked for the dash as well.

#include "game/Weapons/WeaponTestFixture.h"

#include "Human/CharacterControllerScriptBase.h"
#include "Weapons/EnemyWeaponKind.h"
#include "Weapons/PlayerWeaponKind.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/core/serialization/AssetDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kDashStates[] = {"idle2dash1", "idle2dash2", "dash2dash1", "dash2dash2"};

class ControllerStatesTest : public weapontest::WeaponFixture {
 protected:
  static std::vector<std::string> Missing(const game::CharacterControllerScriptBase& controller,
                                          std::span<const std::string_view> states) {
    std::vector<std::string> missing;
    const engine::AnimatorController* animator = controller.GetAnimatorController();
    if (!animator || animator->Layers().empty()) return {"(no controller)"};
    for (std::string_view state : states) {
      if (animator->Layers()[0].FindState(engine::AnimatorHash::StringToHash(state)) < 0) missing.emplace_back(state);
    }
    return missing;
  }
};

TEST_F(ControllerStatesTest, EveryWeaponsControllerHasTheStatesOfItsKindAndOfTheDash) {
  const std::filesystem::path root = std::filesystem::path(GAME_CONTENT_DIR) / "assets";
  size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "weapons")) {
    if (entry.path().extension() != ".json") continue;
    std::string id = std::filesystem::relative(entry.path(), root).replace_extension().generic_string();
    SCOPED_TRACE(id);
    engine::DataAsset* asset = engine::AssetDatabase::Current().Find<engine::DataAsset>(id);
    ASSERT_NE(asset, nullptr);
    std::span<const std::string_view> states;
    game::CharacterControllerScriptBase* controller = nullptr;
    if (auto* kind = dynamic_cast<game::PlayerWeaponKind*>(asset)) {
      states = kind->AnimationStates();
      controller = kind->_unique_animatorController.Get();
    } else if (auto* enemyKind = dynamic_cast<game::EnemyWeaponKind*>(asset)) {
      states = enemyKind->AnimationStates();
      controller = enemyKind->_unique_animatorController.Get();
    }
    ASSERT_NE(controller, nullptr) << "a weapon kind with a controller";
    EXPECT_TRUE(Missing(*controller, states).empty())
        << controller->GetName() << " lacks " << ::testing::PrintToString(Missing(*controller, states));
    EXPECT_TRUE(Missing(*controller, kDashStates).empty())
        << controller->GetName() << " lacks " << ::testing::PrintToString(Missing(*controller, kDashStates));
    ++checked;
  }
  EXPECT_GE(checked, 16u) << "the thirteen player weapons and the island enemies' three";

  auto* normal =
      engine::AssetDatabase::Current().Find<game::CharacterControllerScriptBase>("characters/CC_NormalHuman");
  ASSERT_NE(normal, nullptr);
  EXPECT_TRUE(Missing(*normal, kDashStates).empty()) << ::testing::PrintToString(Missing(*normal, kDashStates));
}

}  // namespace
