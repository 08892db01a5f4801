// The boats as the game loads them: both prefabs carry a body the physics
// step may push along but never turn (the heading is the boat's own, set by
// its steering), resting kinematic until the throttle drives it.

#include "support/GameContent.h"
#include "support/WorldFixture.h"

#include "Boat/BoatController.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/PrefabLibrary.h"
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BoatContentTest : public enginetest::WorldFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
};

TEST_F(BoatContentTest, EveryBoatPrefabFreezesItsBodyRotation) {
  engine::LogCapture capture(engine::LogLevel::Warning);
  engine::PrefabLibrary& prefabs = world->GetOrAddSystem<engine::PrefabLibrary>();
  for (const std::string id : {"prefabs/boats/Dinghy", "prefabs/boats/Sloop"}) {
    SCOPED_TRACE(id);
    engine::GameObject* root = prefabs.Get(id);
    ASSERT_NE(root, nullptr);
    auto* boat = root->GetComponent<game::BoatController>();
    ASSERT_NE(boat, nullptr);
    engine::Rigidbody* body = boat->selfRigid.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body, root->GetComponent<engine::Rigidbody>());
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->GetUseGravity());
    EXPECT_EQ(body->GetConstraints(), engine::RigidbodyConstraints::FreezeRotation);
  }
  EXPECT_EQ(capture.Count(engine::LogLevel::Warning) + capture.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
