// The wind, the windmills, the sky sphere and the sorting-order setter.

#include "support/WorldFixture.h"

#include "Environment/SkySphere.h"
#include "Environment/SortingOrderModifier.h"
#include "Environment/WindManager.h"
#include "Environment/WindmillRoll.h"
#include "Human/Player/PlayerCharacter.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace {

using engine::Vector3;

// Plays small scenery components in an otherwise empty world and reads their effect from
// transforms, particle state and renderer fields. Timed behaviour is checked by simulating to just
// before and just after the moment it is due. The wind and sky tests share the player helper,
// whose position is the reference for what they measure.
class AmbientTest : public enginetest::WorldFixture {
 protected:
  game::PlayerCharacter* MakePlayer(const Vector3& at) {
    engine::GameObject* go = Make("player");
    go->GetTransform().SetPosition(at);
    auto* p = go->AddComponent<game::PlayerCharacter>();
    p->Entity_Unique_ID = "player";
    return p;
  }
};

TEST_F(AmbientTest, RandomInRangesFallsInEitherBandAndOnBothSides) {
  // A fixed seed makes the draws, and so the count of negatives, repeat from run to run.
  engine::Random::InitState(7);
  int negative = 0;
  for (int i = 0; i < 2000; ++i) {
    const float v = game::WindManager::GetRandomInRanges(10.0f, 20.0f);
    ASSERT_TRUE((v >= 10.0f && v <= 20.0f) || (v >= -20.0f && v <= -10.0f)) << v;
    negative += v < 0.0f ? 1 : 0;
  }
  // A fair choice of side gives about 1000 negatives in 2000 draws, with a standard deviation near
  // 22, so the limits of 850 and 1150 leave ample room.
  EXPECT_GT(negative, 850);
  EXPECT_LT(negative, 1150);
}

TEST_F(AmbientTest, EveryThreeSecondsAGustTurnsUpAroundThePlayer) {
  game::PlayerCharacter* player = MakePlayer({100, 5, -40});
  engine::GameObject* wind = Make("wind");
  // Kept inactive until playOnAwake is off; otherwise the particles could start by themselves and
  // hide whether the manager played them.
  wind->SetActive(false);
  auto* particle = wind->AddComponent<engine::ParticleSystem>();
  particle->playOnAwake = false;
  particle->loop = false;
  wind->SetActive(true);
  auto* manager = Make("wind manager")->AddComponent<game::WindManager>();
  manager->wind_transform = &wind->GetTransform();
  manager->wind_particle = particle;
  manager->player = player;
  Simulate(2.9f);
  EXPECT_FALSE(particle->IsPlaying());
  EXPECT_EQ(wind->GetTransform().GetPosition(), Vector3(0, 0, 0));
  Simulate(0.2f);
  EXPECT_TRUE(particle->IsPlaying());
  // The samples fall at 3.1, 6.1, 9.1, 12.1 and 15.1 seconds, each shortly after a gust is due.
  for (int gust = 0; gust < 5; ++gust) {
    const Vector3 off = wind->GetTransform().GetPosition() - player->GetTransform().GetPosition();
    EXPECT_GE(std::fabs(off.x), 10.0f - 1e-3f);
    EXPECT_LE(std::fabs(off.x), 20.0f + 1e-3f);
    EXPECT_GE(off.y, 7.0f - 1e-3f);
    EXPECT_LE(off.y, 10.0f + 1e-3f);
    EXPECT_GE(std::fabs(off.z), 10.0f - 1e-3f);
    EXPECT_LE(std::fabs(off.z), 20.0f + 1e-3f);
    EXPECT_NEAR(manager->temp_localEuler.x, 90.0f, 1e-4f);
    Simulate(3.0f);
  }
}

TEST_F(AmbientTest, AWindmillTurnsAtItsRateWhateverTheFrameLength) {
  for (float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
    engine::GameObject* blade = Make("blade");
    auto* mill = Make("mill")->AddComponent<game::WindmillRoll>();
    mill->windmill_blade = &blade->GetTransform();
    mill->rotate_speed = 5.0f;
    Simulate(4.0f, dt);
    const float z = blade->GetTransform().GetLocalEulerAngles().z;
    // 5 degrees per second for 4 seconds is 20 degrees in the negative direction, which reads back
    // as 340. Both frame lengths must reach it, in 240 and 120 frames.
    EXPECT_NEAR(z, 360.0f - 20.0f, 0.05f) << "dt " << dt;
  }
}

TEST_F(AmbientTest, TheSkySphereFollowsThePlayerAndTheSortingOrderIsSetOnCreation) {
  game::PlayerCharacter* player = MakePlayer({3, 4, 5});
  auto* sky = Make("sky")->AddComponent<game::SkySphere>();
  sky->player = player;
  Step();
  EXPECT_EQ(sky->GetTransform().GetLocalPosition(), Vector3(3, 4, 5));
  player->GetTransform().SetPosition({-8, 1, 2});
  Step();
  EXPECT_EQ(sky->GetTransform().GetLocalPosition(), Vector3(-8, 1, 2));

  engine::GameObject* go = Make("sprite");
  go->SetActive(false);
  auto* renderer = go->AddComponent<engine::MeshRenderer>();
  go->AddComponent<game::SortingOrderModifier>()->sortingOrder = 9;
  go->SetActive(true);
  // No Step lies between activation and this check, so the order must be set during activation
  // itself.
  EXPECT_EQ(renderer->sortingOrder, 9);
}

}  // namespace
