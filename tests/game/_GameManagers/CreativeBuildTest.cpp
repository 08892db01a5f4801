/*
 * Creates CreativeBuild with ads enabled and then disabled, and checks that its listed panels move
 * up in the second case alone, with their horizontal position kept.
 */
#include "support/WorldFixture.h"

#include "_GameManagers/CreativeBuild.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>

using namespace game;

using CreativeBuildTest = enginetest::WorldFixture;

TEST_F(CreativeBuildTest, PanelsMoveOnlyWhenAdsAreDisabled) {
  for (bool disabled : {false, true}) {
    engine::GameObject* panel = Make("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({120, 30});
    auto* fullRect = Make("Full")->AddComponent<engine::RectTransform>();
    fullRect->SetAnchoredPosition({-5, 0});
    engine::GameObject* go = Make("CreativeBuild");
    // Kept inactive until the fields are set, so that waking up sees the flag and both lists.
    go->SetActive(false);
    auto* build = go->AddComponent<CreativeBuild>();
    build->ad_disable = BoolReference(disabled);
    build->moveableHalf = {rect};
    build->moveableFull = {fullRect};
    go->SetActive(true);
    // The half panel rises by 37.5, from 30 to 67.5; the full one goes from 0 to 135.
    EXPECT_EQ(rect->GetAnchoredPosition(), disabled ? engine::Vector2(120, 67.5f) : engine::Vector2(120, 30));
    EXPECT_EQ(fullRect->GetAnchoredPosition(), disabled ? engine::Vector2(-5, 135) : engine::Vector2(-5, 0));
    engine::DestroyImmediate(go);
  }
}
