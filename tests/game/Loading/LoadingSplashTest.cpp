/*
 * Checks that the splash can be reached through its static instance whether it was never made, or
 * was made and then hidden. The first test lets Instance create the object, the second places one
 * itself and switches it off and on.
 */
#include "support/WorldFixture.h"

#include "Loading/LoadingSplash.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using game::LoadingSplash;

namespace {

class LoadingSplashTest : public enginetest::WorldFixture {};

TEST_F(LoadingSplashTest, MissingSplashIsCreatedOnceUnderItsTypeNameAndKeptAcrossScenes) {
  world->SetActiveScene(&world->CreateScene("Loading"));
  LoadingSplash* splash = LoadingSplash::Instance();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->GetGameObject().GetName(), "LoadingSplash Auto-Generated");
  // A second call must return the same object, not create another.
  EXPECT_EQ(LoadingSplash::Instance(), splash);
  EXPECT_EQ(splash->GetGameObject().GetScene(), &world->GetDontDestroyOnLoadScene());
}

TEST_F(LoadingSplashTest, ShowAndHideSwitchItsObject) {
  world->SetActiveScene(&world->CreateScene("Loading"));
  LoadingSplash* splash = Make("Splash")->AddComponent<LoadingSplash>();
  // Hiding deactivates the object that carries the component, so the lookup below has to work for
  // an inactive object.
  splash->Hide();
  EXPECT_FALSE(splash->GetGameObject().ActiveSelf());
  // Reached through its instance while hidden: still the same one, not a new one.
  EXPECT_EQ(LoadingSplash::TryGetInstance(), splash);
  LoadingSplash::TryGetInstance()->Show();
  EXPECT_TRUE(splash->GetGameObject().ActiveSelf());
}

}  // namespace
