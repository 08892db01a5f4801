/*
 * Checks which instance each singleton base keeps when there are several: the persistent one keeps
 * the first and destroys the later object, the plain one takes the last and leaves the earlier
 * alive, and the regulator destroys the older. Where a component must be prepared before it claims
 * its place, the test adds it to an inactive object and activates that afterwards.
 */
#include "support/WorldFixture.h"

#include "Vorlag/Common/PersistentSingleton.h"
#include "Vorlag/Common/RegulatorSingleton.h"
#include "Vorlag/Common/Singleton.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace game {
// Test-only singletons; names matter for the auto-generated object.
class SplashLike final : public PersistentSingleton<SplashLike> {};
class LastWins final : public Singleton<LastWins> {};
class NewestWins final : public RegulatorSingleton<NewestWins> {};
}  // namespace game

using namespace game;
using enginetest::WorldFixture;

TEST_F(WorldFixture, MissingPersistentInstanceIsCreatedOnceWithItsTypeName) {
  // HasInstance only looks; it must not create the object that Instance makes on the next line.
  EXPECT_FALSE(SplashLike::HasInstance());
  SplashLike* made = SplashLike::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetGameObject().GetName(), "SplashLike Auto-Generated");
  EXPECT_EQ(SplashLike::Instance(), made);
  // The generated object sits in the scene that survives scene loads, which is what makes it
  // persistent.
  EXPECT_EQ(made->GetGameObject().GetScene(), &world->GetDontDestroyOnLoadScene());
}

TEST_F(WorldFixture, PersistentInstanceFoundInSceneBeforeCreating) {
  engine::GameObject* go = Make("Placed");
  go->SetActive(false);
  auto* placed = go->AddComponent<SplashLike>();
  go->SetActive(true);  // its creation step claims the instance
  EXPECT_EQ(SplashLike::Instance(), placed);
}

TEST_F(WorldFixture, LaterPersistentInstanceDestroysItsObjectAndFirstStays) {
  SplashLike* first = Make("First")->AddComponent<SplashLike>();
  engine::GameObject* laterObject = Make("Later");
  laterObject->AddComponent<SplashLike>();
  // A Ref can be asked about the object after its destruction, which a raw pointer could not.
  engine::Ref<engine::GameObject> later = laterObject;
  Step();
  EXPECT_FALSE(later);
  EXPECT_EQ(SplashLike::Instance(), first);
}

TEST_F(WorldFixture, AutoUnparentCanBeTurnedOff) {
  engine::GameObject* parent = Make("Canvas");
  engine::GameObject* child = Make("Splash", parent);
  child->SetActive(false);
  auto* splash = child->AddComponent<SplashLike>();
  // Must be set before activation, because the creation step that runs then would already have
  // moved the object out of its parent.
  splash->AutoUnparentOnCreate = false;
  child->SetActive(true);
  EXPECT_EQ(child->GetTransform().GetParent(), &parent->GetTransform());
}

TEST_F(WorldFixture, PlainSingletonLastCreatedWinsAndEarlierStaysAlive) {
  LastWins* a = Make("A")->AddComponent<LastWins>();
  LastWins* b = Make("B")->AddComponent<LastWins>();
  engine::Ref<LastWins> aRef = a;
  Step();
  EXPECT_EQ(LastWins::Instance(), b);
  // Losing the instance role does not destroy the earlier component, even after a full frame.
  EXPECT_TRUE(aRef);
}

TEST_F(WorldFixture, RegulatorSingletonDestroysOlderInstances) {
  NewestWins* old = Make("Old")->AddComponent<NewestWins>();
  engine::Ref<engine::GameObject> oldObject = &old->GetGameObject();
  // Half a second passes so that one instance is clearly older than the other.
  Step(0.5f);
  NewestWins* fresh = Make("Fresh")->AddComponent<NewestWins>();
  Step();
  EXPECT_FALSE(oldObject);
  EXPECT_EQ(NewestWins::Instance(), fresh) << "the destroyed instance reads as unset, then the survivor is found";
}
