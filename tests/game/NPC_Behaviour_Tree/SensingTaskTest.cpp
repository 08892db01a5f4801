// Sight and distance tasks on an enemy at the origin facing +z, with targets
// on the player layer.

#include "TreeTaskFixture.h"

#include "NPC_Behaviour_Tree/MovementUtility.h"
#include "NPC_Behaviour_Tree/MovementUtilityCache.h"
#include "engine/core/World.h"

#include <fmt/format.h>

using engine::TaskStatus;
using engine::Vector3;

namespace treetest {
namespace {

constexpr const char* kSeen = R"({"name": "Seen", "type": "EntityBase", "value": null})";
constexpr const char* kTarget = R"({"name": "Target", "type": "EntityBase", "value": null})";

std::string SightTree(float viewDistance, float fov, const std::string& mode = "[\"Object\"]",
                      const std::string& extra = "") {
  return TreeTaskFixture::OneTask(
      "CanSeeEntity",
      "\"m_DetectionMode\": " + mode + ", \"m_TargetEntity\": {\"variable\": \"Target\"}, \"m_ViewDistance\": " +
          std::to_string(viewDistance) + ", \"m_FieldOfViewAngle\": " + fmt::format("{:.9g}", fov) +
          ", \"m_ReturnedEntity\": {\"variable\": \"Seen\"}" + extra,
      std::string(kSeen) + ", " + kTarget);
}

class SensingTaskTest : public TreeTaskFixture {};

TEST_F(SensingTaskTest, ViewDistanceIsHorizontalAndExclusive) {
  TestEnemy* enemy = MakeEnemy("enemy");
  Target* target = MakeTarget("target", {0, 0, 10});
  Step();
  struct Case {
    Vector3 at;
    bool seen;
  } cases[] = {
      {{0, 0, 10}, false},     // exactly the view distance
      {{0, 0, 9.99f}, true},   // 0.999 of it
      {{0, 0, 10.5f}, false},  // beyond
      {{0, 60, 5}, true},      // far above but horizontally near: height does not count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y << "," << c.at.z);
    engine::GameObject& go = *Make("owner-" + std::to_string(c.at.y) + std::to_string(c.at.z));
    go.GetTransform().SetPosition(enemy->GetTransform().GetPosition());
    // A half-angle of 90 degrees lets the high target into the cone; distance alone decides.
    engine::BehaviorTree* tree = Attach(go, SightTree(10.0f, 180.0f));
    ASSERT_NE(tree, nullptr);
    target->GetTransform().SetPosition(c.at);
    SetVar(*tree, "Target", engine::Ref<game::EntityBase>(target));
    EXPECT_EQ(Tick(*tree), c.seen ? TaskStatus::Success : TaskStatus::Failure);
    EXPECT_EQ(Entity(*tree, "Seen"), c.seen ? target : nullptr);
  }
}

TEST_F(SensingTaskTest, HalfTheFieldOfViewIsOutsideIt) {
  TestEnemy* enemy = MakeEnemy("enemy");
  Target* target = MakeTarget("target", {3, 0, 4});
  Step();
  // The half-angle is set to the very angle the task measures, so the edge is exact.
  const float angle = Vector3::Angle(Vector3{3, 0, 4}, Vector3{0, 0, 1});
  struct Case {
    float fov;
    bool seen;
  } cases[] = {{2.0f * angle, false}, {2.0f * angle / 0.999f, true}, {2.0f * angle * 0.9f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fov);
    engine::BehaviorTree* tree = Attach(*Make("eye"), SightTree(100.0f, c.fov));
    ASSERT_NE(tree, nullptr);
    SetVar(*tree, "Target", engine::Ref<game::EntityBase>(target));
    EXPECT_EQ(Tick(*tree), c.seen ? TaskStatus::Success : TaskStatus::Failure);
  }
  (void)enemy;
}

TEST_F(SensingTaskTest, WallsBlockAndATargetWithoutColliderNeedsAnActiveObject) {
  MakeEnemy("enemy");
  Target* solid = MakeTarget("solid", {0, 0, 6});
  Target* ghost = MakeTarget("ghost", {2, 0, 6}, -1);
  engine::BehaviorTree* tree = Attach(*Make("eye"), SightTree(20.0f, 90.0f));
  ASSERT_NE(tree, nullptr);
  Step();

  SetVar(*tree, "Target", engine::Ref<game::EntityBase>(solid));
  EXPECT_EQ(Tick(*tree), TaskStatus::Success) << "nothing in between";
  engine::BoxCollider* wall = MakeWall({0, 0, 3}, {10, 4, 0.5f});
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "behind a wall";

  engine::DestroyImmediate(&wall->GetGameObject());
  SetVar(*tree, "Target", engine::Ref<game::EntityBase>(ghost));
  EXPECT_EQ(Tick(*tree), TaskStatus::Success) << "no collider, nothing in between";
  ghost->GetGameObject().SetActive(false);
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "no collider and an inactive object";
}

TEST_F(SensingTaskTest, ModesFallThroughOnlyWhenNothingIsSeen) {
  MakeEnemy("enemy");
  Target* listed = MakeTarget("listed", {4, 0, 6});
  Target* tagged = MakeTarget("tagged", {0, 0, 6}, 6, "Player");
  Target* behind = MakeTarget("behind", {0, 0, -6});
  const std::string list = R"(, "m_TargetEntities": {"variable": "List"}, "m_TargetTag": "Player")";
  auto makeTree = [&](const std::string& mode) {
    std::string text = SightTree(20.0f, 120.0f, mode, list);
    text.replace(text.find("\"variables\": ["), 14,
                 "\"variables\": [{\"name\": \"List\", \"type\": \"EntityList\", \"value\": []}, ");
    return Attach(*Make("eye-" + mode), text);
  };
  engine::BehaviorTree* tree = makeTree(R"(["ObjectList", "Tag"])");
  ASSERT_NE(tree, nullptr);
  Step();

  SetVar(*tree, "List", std::vector<engine::Ref<game::EntityBase>>{behind, listed});
  EXPECT_EQ(Tick(*tree), TaskStatus::Success);
  EXPECT_EQ(Entity(*tree, "Seen"), listed) << "a list entity is seen: the tag search is not done, though the "
                                              "tagged one stands straighter ahead";

  SetVar(*tree, "List", std::vector<engine::Ref<game::EntityBase>>{behind});
  EXPECT_EQ(Tick(*tree), TaskStatus::Success);
  EXPECT_EQ(Entity(*tree, "Seen"), tagged) << "nothing of the list is seen: the tag decides";

  // The target of the Object mode comes first, and a list entity destroyed
  // since it was stored reads as empty instead of pointing at freed memory.
  engine::BehaviorTree* all = makeTree("15");
  ASSERT_NE(all, nullptr);
  SetVar(*all, "Target", engine::Ref<game::EntityBase>(listed));
  SetVar(*all, "List", std::vector<engine::Ref<game::EntityBase>>{tagged});
  EXPECT_EQ(Tick(*all), TaskStatus::Success);
  EXPECT_EQ(Entity(*all, "Seen"), listed);
  engine::DestroyImmediate(&listed->GetGameObject());
  engine::DestroyImmediate(&tagged->GetGameObject());
  EXPECT_EQ(Tick(*all), TaskStatus::Failure);
  EXPECT_EQ(Entity(*all, "Seen"), nullptr);
}

TEST_F(SensingTaskTest, LayerModePicksTheSeenEntityNearestTheForwardLine) {
  MakeEnemy("enemy");
  MakeTarget("wide", {4, 0, 6});
  Target* straight = MakeTarget("straight", {1, 0, 8});
  MakeTarget("other-layer", {0, 0, 5}, 7);
  MakeTarget("behind", {0, 0, -3});
  MakeWall({-5, 0, 5}, {1, 1, 1}, nullptr, 6);  // a collider on the layer without an entity is never seen
  engine::BehaviorTree* tree =
      Attach(*Make("eye"),
             SightTree(20.0f, 120.0f, "[\"LayerMask\"]", R"(, "m_TargetLayerMask": [], "m_MaxCollisionCount": 8)"));
  ASSERT_NE(tree, nullptr);
  Step();
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "an empty layer mask finds nothing";

  engine::BehaviorTree* onLayer =
      Attach(*Make("eye-2"), SightTree(20.0f, 120.0f, "[\"LayerMask\"]", R"(, "m_TargetLayerMask": 64)"));
  ASSERT_NE(onLayer, nullptr);
  EXPECT_EQ(Tick(*onLayer), TaskStatus::Success);
  EXPECT_EQ(Entity(*onLayer, "Seen"), straight);
}

TEST_F(SensingTaskTest, OwnCollidersAreBackOnTheirLayersAfterEveryTick) {
  TestEnemy* enemy = MakeEnemy("enemy", {0, 0, 0}, 9);
  // A shield in front of the eye, part of the enemy: it blocks unless the
  // task moves the enemy's colliders out of the line's way.
  engine::BoxCollider* shield = MakeWall({0, 0, 1}, {2, 2, 0.2f}, &enemy->GetGameObject(), 10);
  Target* target = MakeTarget("target", {0, 0, 6});
  std::string text =
      SightTree(20.0f, 90.0f, "[\"Object\"]", R"(, "m_DisableAgentColliderLayer": {"variable": "Hide"})");
  text.replace(text.find("\"variables\": ["), 14,
               "\"variables\": [{\"name\": \"Hide\", \"type\": \"Bool\", \"value\": true}, ");
  engine::BehaviorTree* tree = Attach(enemy->GetGameObject(), text);
  ASSERT_NE(tree, nullptr);
  Step();
  SetVar(*tree, "Target", engine::Ref<game::EntityBase>(target));

  EXPECT_EQ(Tick(*tree), TaskStatus::Success) << "the enemy's own shield does not hide the target";
  EXPECT_EQ(enemy->GetGameObject().GetLayer(), 9);
  EXPECT_EQ(shield->GetGameObject().GetLayer(), 10);

  target->GetTransform().SetPosition({0, 0, -6});
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure);
  EXPECT_EQ(enemy->GetGameObject().GetLayer(), 9) << "restored on failure too";
  EXPECT_EQ(shield->GetGameObject().GetLayer(), 10);

  SetVar(*tree, "Hide", false);
  target->GetTransform().SetPosition({0, 0, 6});
  EXPECT_EQ(Tick(*tree), TaskStatus::Failure) << "left on its layer, the shield blocks";
}

TEST_F(SensingTaskTest, AnEnemysOwnTreePutsItsVariablesBackWhenItRestarts) {
  // The enemy's start makes its tree restart with the asset's values: a
  // target handed in from outside is gone by the next run. The test enemy
  // keeps hand-set values only because the tests above stand in for the
  // rest of the tree that would set them on each run.
  for (bool keep : {true, false}) {
    SCOPED_TRACE(keep ? "keeps hand-set values" : "a plain enemy");
    TestEnemy* enemy = MakeEnemy(keep ? "keeping" : "plain", {keep ? 0.0f : 40.0f, 0, 0}, 9);
    enemy->keepHandSetVariables = keep;
    Target* target = MakeTarget(keep ? "seen-by-keeping" : "seen-by-plain", {keep ? 0.0f : 40.0f, 0, 6});
    engine::BehaviorTree* tree = Attach(enemy->GetGameObject(), SightTree(20.0f, 90.0f));
    ASSERT_NE(tree, nullptr);
    Step();  // the enemy's start, and the frame's run of its tree without a target
    EXPECT_EQ(tree->resetValuesOnRestart, !keep);
    SetVar(*tree, "Target", engine::Ref<game::EntityBase>(target));
    EXPECT_EQ(Tick(*tree), keep ? TaskStatus::Success : TaskStatus::Failure);
    EXPECT_EQ(Entity(*tree, "Target"), keep ? target : nullptr);
  }
}

TEST_F(SensingTaskTest, WithinEntityDistanceCountsHeightAndTakesTheFirstSetMode) {
  TestEnemy* enemy = MakeEnemy("enemy");
  Target* target = MakeTarget("target", {0, 0, 0});
  Step();
  const std::string vars =
      std::string(kSeen) + ", " + kTarget + R"(, {"name": "List", "type": "EntityList", "value": []})";
  auto tree = [&](const std::string& mode, bool los, engine::GameObject* owner = nullptr) {
    return Attach(owner ? *owner : *Make("near-" + mode + (los ? "-los" : "")),
                  OneTask("WithinEntityDistance",
                          "\"m_DetectionMode\": " + mode +
                              R"(, "m_TargetEntity": {"variable": "Target"}, "m_TargetEntities": {"variable": "List"},
                                 "m_Magnitude": 10, "m_LineOfSight": )" +
                              (los ? "true" : "false") + R"(, "m_ReturnedEntity": {"variable": "Seen"})",
                          vars));
  };
  engine::BehaviorTree* plain = tree("[\"Object\"]", false);
  ASSERT_NE(plain, nullptr);
  SetVar(*plain, "Target", engine::Ref<game::EntityBase>(target));
  struct Case {
    Vector3 at;
    bool near;
  } cases[] = {{{0, 0, 9.99f}, true}, {{0, 0, 10}, false}, {{0, 60, 5}, false}, {{0, 5, 5}, true}, {{0, 0, -9}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.y << "," << c.at.z);
    target->GetTransform().SetPosition(c.at);
    EXPECT_EQ(Tick(*plain), c.near ? TaskStatus::Success : TaskStatus::Failure);
  }

  // Line of sight: the line must reach the target itself.
  engine::BehaviorTree* sighted = tree("[\"Object\"]", true);
  ASSERT_NE(sighted, nullptr);
  SetVar(*sighted, "Target", engine::Ref<game::EntityBase>(target));
  target->GetTransform().SetPosition({0, 0, 6});
  EXPECT_EQ(Tick(*sighted), TaskStatus::Success);
  engine::BoxCollider* wall = MakeWall({0, 0, 3}, {10, 4, 0.5f});
  EXPECT_EQ(Tick(*sighted), TaskStatus::Failure);
  engine::DestroyImmediate(&wall->GetGameObject());

  // With the Object bit set, an empty target decides: the list is not looked at.
  engine::BehaviorTree* both = tree("[\"Object\", \"ObjectList\"]", false);
  ASSERT_NE(both, nullptr);
  SetVar(*both, "List", std::vector<engine::Ref<game::EntityBase>>{enemy, target});
  EXPECT_EQ(Tick(*both), TaskStatus::Failure);
  engine::BehaviorTree* listOnly = tree("[\"ObjectList\"]", false, &enemy->GetGameObject());
  ASSERT_NE(listOnly, nullptr);
  SetVar(*listOnly, "List", std::vector<engine::Ref<game::EntityBase>>{enemy, target});
  EXPECT_EQ(Tick(*listOnly), TaskStatus::Success);
  EXPECT_EQ(Entity(*listOnly, "Seen"), target) << "the list skips the tree's owner";
}

TEST_F(SensingTaskTest, LookupCachesHoldHandlesAndForgetTheDead) {
  Target* first = MakeTarget("first", {0, 0, 0});
  engine::GameObject* firstObject = &first->GetGameObject();
  EXPECT_EQ(game::MovementUtility::EntityOf(*firstObject), first);
  auto& cache = world->GetOrAddSystem<game::MovementUtilityCache>();
  const uint64_t misses = cache.Misses();
  EXPECT_EQ(game::MovementUtility::EntityOf(*firstObject), first);
  EXPECT_EQ(cache.Misses(), misses) << "the second lookup is served from the cache";

  // The entity goes, the object stays: the cache asks again.
  engine::DestroyImmediate(first);
  EXPECT_EQ(game::MovementUtility::EntityOf(*firstObject), nullptr);
  auto* replacement = firstObject->AddComponent<Target>();
  game::MovementUtility::ClearCache();
  EXPECT_EQ(game::MovementUtility::EntityOf(*firstObject), replacement);

  // The object goes: a new object in its slot never gets the old entry.
  engine::DestroyImmediate(firstObject);
  Target* second = MakeTarget("second", {0, 0, 0});
  EXPECT_EQ(game::MovementUtility::EntityOf(second->GetGameObject()), second);
  const size_t before = cache.EntryCount();
  Step();
  Step();
  EXPECT_LT(cache.EntryCount(), before) << "entries of destroyed objects are dropped";

  // The tag search serves a whole frame, yet sees objects come, go and change tag within it.
  EXPECT_TRUE(game::MovementUtility::FindGameObjectsWithTag("Player").empty());
  Target* tagged = MakeTarget("tagged", {0, 0, 0}, 6, "Player");
  ASSERT_EQ(game::MovementUtility::FindGameObjectsWithTag("Player").size(), 1u);
  tagged->GetGameObject().SetTag("Untagged");
  EXPECT_TRUE(game::MovementUtility::FindGameObjectsWithTag("Player").empty());
  tagged->GetGameObject().SetTag("Player");
  engine::DestroyImmediate(&tagged->GetGameObject());
  EXPECT_TRUE(game::MovementUtility::FindGameObjectsWithTag("Player").empty());

  // A scene unload empties the caches.
  engine::Scene& scene = world->CreateScene("Extra");
  world->DestroyScene(scene);
  EXPECT_EQ(cache.EntryCount(), 0u);
}

TEST_F(SensingTaskTest, BadDetectionModesAreRefusedNamingTheNode) {
  auto bad = engine::BehaviorTreeAsset::LoadFromJson(OneTask("CanSeeEntity", R"("m_DetectionMode": ["Everything"])"),
                                                     "enemy-tree.json");
  ASSERT_FALSE(bad.Ok());
  EXPECT_NE(bad.Error().find("enemy-tree.json"), std::string::npos) << bad.Error();
  EXPECT_NE(bad.Error().find("m_DetectionMode"), std::string::npos) << bad.Error();
  EXPECT_NE(bad.Error().find("Everything"), std::string::npos) << bad.Error();
  EXPECT_FALSE(engine::BehaviorTreeAsset::LoadFromJson(OneTask("CanSeeEntity", R"("m_DetectionMode": 16)"), "t").Ok());
  EXPECT_FALSE(
      engine::BehaviorTreeAsset::LoadFromJson(OneTask("CanSeeEntity", R"("m_TargetEntity": {"ref": "x"})"), "t").Ok())
      << "object references need scene data";
}

}  // namespace
}  // namespace treetest

namespace treetest {
namespace {

// A designer's typo in the buffer size must not ask for gigabytes: the size is
// capped with a warning naming the object, task and field, and sensing goes on.
TEST_F(SensingTaskTest, AnOverlapBufferSizeBeyondReasonIsCappedByName) {
  MakeEnemy("enemy");
  Target* straight = MakeTarget("straight", {1, 0, 8});
  for (const char* type : {"CanSeeEntity", "WithinEntityDistance"}) {
    SCOPED_TRACE(type);
    engine::LogCapture capture(engine::LogLevel::Warning);
    const std::string owner = std::string("eye-") + type;
    engine::BehaviorTree* tree =
        Attach(*Make(owner), OneTask(type,
                                     R"("m_DetectionMode": ["LayerMask"], "m_TargetLayerMask": 64, "m_ViewDistance": 20,
                                 "m_Magnitude": 20, "m_LineOfSight": false, "m_MaxCollisionCount": 100000000,
                                 "m_ReturnedEntity": {"variable": "Seen"})",
                                     kSeen));
    ASSERT_NE(tree, nullptr);
    Step();
    EXPECT_EQ(Tick(*tree), TaskStatus::Success);
    EXPECT_EQ(Entity(*tree, "Seen"), straight);
    EXPECT_TRUE(capture.Contains(owner + ": " + type + ", field 'm_MaxCollisionCount': 100000000 is above 4096"));
  }
}

}  // namespace
}  // namespace treetest
