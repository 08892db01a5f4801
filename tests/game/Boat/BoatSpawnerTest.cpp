// The boat spawner: one boat at a time, each at its own height above the dock.

#include "support/WorldFixture.h"

#include "Boat/BoatController.h"
#include "Boat/BoatSpawner.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"

namespace {

class BoatSpawnerTest : public enginetest::WorldFixture {
 protected:
  // Makes a bare boat with only a body and an id, without HUD, seat or colliders. It is wired
  // while inactive and then switched on, so a boat found hidden later was hidden by the spawner.
  game::BoatController* MakeBoat(const std::string& name) {
    engine::GameObject* go = Make(name);
    go->SetActive(false);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetUseGravity(false);
    auto* boat = go->AddComponent<game::BoatController>();
    boat->Entity_Unique_ID = name;
    boat->selfRigid = body;
    go->SetActive(true);
    return boat;
  }
};

TEST_F(BoatSpawnerTest, EachSpawnHidesThePreviousBoatAndRestsTheNewOneAtItsOffset) {
  game::BoatController* dinghy = MakeBoat("dinghy");
  game::BoatController* sloop = MakeBoat("sloop");
  auto* spawner = Make("spawner")->AddComponent<game::BoatSpawner>();
  // The two lists run in parallel: order 0 takes the first boat and the first offset, order 1 the
  // second of each.
  spawner->boats = {dinghy, sloop};
  spawner->boat_offset = {0.3f, 0.8f};
  spawner->Dinghy_localRot = {0.0f, 90.0f, 0.0f};
  spawner->Sloop_localRot = {0.0f, 180.0f, 0.0f};
  engine::Transform& dockA = Make("dock a")->GetTransform();
  dockA.SetPosition({10.0f, -0.5f, 0.0f});
  engine::Transform& dockB = Make("dock b")->GetTransform();
  dockB.SetPosition({-10.0f, -1.0f, 5.0f});
  // The first step lets the spawner start, after which both boats must be hidden although MakeBoat
  // left them active.
  Step();
  EXPECT_FALSE(dinghy->GetGameObject().ActiveSelf());
  EXPECT_FALSE(sloop->GetGameObject().ActiveSelf());

  struct Spawn {
    int order;
    engine::Transform* dock;
    float offset;
    float yaw;
  };
  // The expected heights are -0.5 + 0.3 = -0.2, then -1.0 + 0.8 = -0.2, then -1.0 + 0.3 = -0.7.
  // The last row brings back the first boat at another dock, which shows that a boat can be reused
  // and that its height follows the new dock while its yaw stays its own.
  const Spawn spawns[] = {{0, &dockA, 0.3f, 90.0f}, {1, &dockB, 0.8f, 180.0f}, {0, &dockB, 0.3f, 90.0f}};
  for (const Spawn& s : spawns) {
    spawner->SpawnBoat(s.order, *s.dock);
    Step();
    game::BoatController* shown = s.order == 0 ? dinghy : sloop;
    game::BoatController* hidden = s.order == 0 ? sloop : dinghy;
    EXPECT_TRUE(shown->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hidden->GetGameObject().ActiveSelf());
    EXPECT_EQ(spawner->current_boat.Get(), shown);
    const engine::Vector3 at = shown->GetTransform().GetPosition();
    EXPECT_NEAR(at.y, s.dock->GetPosition().y + s.offset, 1e-5f);
    EXPECT_NEAR(at.x, s.dock->GetPosition().x, 1e-5f);
    EXPECT_NEAR(shown->GetTransform().GetLocalEulerAngles().y, s.yaw, 1e-3f);
    // On the third spawn this must have moved from -0.2 to -0.7, so a value kept from the first
    // spawn would fail.
    EXPECT_FLOAT_EQ(shown->origin_pos.y, at.y);  // the spawn height is its water line
    EXPECT_TRUE(shown->selfRigid->IsKinematic());
  }
}

TEST_F(BoatSpawnerTest, AnOrderWithoutABoatIsRefusedWithAWarningAndChangesNothing) {
  game::BoatController* dinghy = MakeBoat("dinghy");
  auto* spawner = Make("spawner")->AddComponent<game::BoatSpawner>();
  spawner->boats = {dinghy};
  Step();
  engine::Transform& dock = Make("dock")->GetTransform();
  // Has to exist before the refused calls so that it catches their warnings.
  engine::LogCapture log;
  // With one boat the only valid order is 0, so 3 lies past the end and -1 before the start.
  // Neither may show a boat or set the current one.
  spawner->SpawnBoat(3, dock);
  spawner->SpawnBoat(-1, dock);
  EXPECT_FALSE(dinghy->GetGameObject().ActiveSelf());
  EXPECT_EQ(spawner->current_boat.Get(), nullptr);
  EXPECT_TRUE(log.Contains("no boat 3"));
}

}  // namespace
