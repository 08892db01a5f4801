// The ground under the player: what the capsule controller touches while it
// moves decides the footstep kind, by the rules of newly touched objects,
// the "Ground" tag and the ground's own marker.

#include "engine/physics/PhysicsFixture.h"

#include "Sound/GetLandType.h"
#include "Sound/PlayerLandTypeDetector.h"
#include "support/GameContent.h"

#include <gtest/gtest.h>

#include <optional>

using namespace game;
using engine::Vector3;

namespace gametest {
namespace {

class LandTypeTest : public enginetest::PhysicsFixture {
 protected:
  static void SetUpTestSuite() { enginetest::UseGameContent(); }
  // A ground object: tagged "Ground" or not, marked with a land type or not.
  engine::GameObject* Ground(const std::string& name, std::optional<LandType> type, bool tagged = true) {
    engine::GameObject* go = Make(name);
    if (tagged) go->SetTag("Ground");
    if (type) go->AddComponent<GetLandType>()->landType = *type;
    return go;
  }
};

TEST_F(LandTypeTest, AWalkAcrossGroundWallsAndBareGround) {
  auto* detector = Make("Player")->AddComponent<PlayerLandTypeDetector>();
  engine::GameObject* grass = Ground("Grass", LandType::Grass);
  engine::GameObject* crate = Ground("Crate", std::nullopt, false);
  engine::GameObject* rock = Ground("Rock", std::nullopt);
  engine::GameObject* bridge = Ground("Bridge", LandType::Wood);
  struct Step {
    engine::GameObject* touched;
    LandType expected;
    const char* why;
  };
  const Step walk[] = {
      {grass, LandType::Grass, "grass ground"},    {crate, LandType::Grass, "an untagged object keeps the ground type"},
      {bridge, LandType::Wood, "a wooden ground"}, {rock, LandType::None, "ground without a marker is None"},
      {grass, LandType::Grass, "back on grass"},
  };
  EXPECT_EQ(detector->selfLandType, LandType::None);
  for (const Step& s : walk) {
    detector->Touch(s.touched);
    EXPECT_EQ(detector->selfLandType, s.expected) << s.why;
    EXPECT_EQ(detector->lastObject.Get(), s.touched) << s.why;
  }
}

TEST_F(LandTypeTest, TouchingTheSameObjectAgainDoesNothing) {
  auto* detector = Make("Player")->AddComponent<PlayerLandTypeDetector>();
  engine::GameObject* grass = Ground("Grass", LandType::Grass);
  detector->Touch(grass);
  // Even a marker changed meanwhile is not read again while it stays the last object.
  grass->GetComponent<GetLandType>()->landType = LandType::Dirt;
  detector->Touch(grass);
  EXPECT_EQ(detector->selfLandType, LandType::Grass);

  // A destroyed last object no longer counts as the same one.
  engine::DestroyImmediate(grass);
  engine::GameObject* dirt = Ground("Dirt", LandType::Dirt);
  detector->Touch(dirt);
  EXPECT_EQ(detector->selfLandType, LandType::Dirt);
  detector->Touch(nullptr);
  EXPECT_EQ(detector->lastObject.Get(), dirt);
}

// The real path: the controller's hit callback while walking from a dirt
// floor onto a wooden deck, brushing an untagged wall on the way.
TEST_F(LandTypeTest, TheControllersContactsDriveTheTypeWhileWalking) {
  engine::BoxCollider* dirt = AddBox("Dirt", {0, -0.5f, 0}, {6, 1, 10});
  dirt->GetGameObject().SetTag("Ground");
  dirt->GetGameObject().AddComponent<GetLandType>()->landType = LandType::Dirt;
  engine::BoxCollider* deck = AddBox("Deck", {6, -0.5f, 0}, {6, 1, 10});
  deck->GetGameObject().SetTag("Ground");
  deck->GetGameObject().AddComponent<GetLandType>()->landType = LandType::Wood;
  AddBox("Wall", {4, 1, 1.2f}, {1, 2, 0.2f});  // untagged, brushed on the way across

  engine::CharacterController* cc = AddController("Player", {0, 1.1f, 0.5f});
  auto* detector = cc->GetGameObject().AddComponent<PlayerLandTypeDetector>();
  float vy = 0.0f;
  bool sawDirt = false;
  for (int i = 0; i < 150; ++i) {
    vy = cc->IsGrounded() ? -2.0f : vy - 20.0f * 0.02f;
    cc->Move(Vector3(4.0f, vy, 0.4f) * 0.02f);
    Step();
    sawDirt = sawDirt || detector->selfLandType == LandType::Dirt;
  }
  EXPECT_TRUE(sawDirt);
  ASSERT_GT(cc->GetTransform().GetPosition().x, 5.0f) << "the walk reached the deck";
  EXPECT_EQ(detector->selfLandType, LandType::Wood);
}

}  // namespace
}  // namespace gametest
