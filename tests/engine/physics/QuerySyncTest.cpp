// Queries between steps: whatever changed since the last query (a transform,
// a parent, a shape, a layer, a trigger flag, a collider's life) must be seen
// by the next one, however many queries ran while nothing changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/math/RandomSource.h"

using namespace engine;

namespace {

class QuerySyncTest : public enginetest::PhysicsFixture {
 protected:
  std::vector<std::string> OverlapNames(const Vector3& center, float radius, LayerMask mask = LayerMask::Everything(),
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    std::vector<std::string> out;
    for (Collider* c : Physics().OverlapSphere(center, radius, mask, triggers))
      out.push_back(c->GetGameObject().GetName());
    return out;
  }
  std::string RayName(const Vector3& origin, const Vector3& dir, LayerMask mask = LayerMask::Everything(),
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    RaycastHit hit;
    if (!Physics().Raycast(origin, dir, hit, 100.0f, mask, triggers)) return "";
    return hit.GetGameObject()->GetName();
  }
};

TEST_F(QuerySyncTest, EveryKindOfChangeBetweenQueriesIsSeenByTheNextQuery) {
  BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
  GameObject* parent = Make("Parent");
  GameObject* child = Make("Child", parent);
  child->GetTransform().SetLocalPosition({20, 0, 0});
  child->AddComponent<SphereCollider>()->SetRadius(0.5f);
  Step();
  // Many queries while nothing moves: all alike.
  for (int i = 0; i < 50; ++i) {
    ASSERT_EQ(OverlapNames({0, 0, 0}, 0.2f), std::vector<std::string>{"Box"});
    ASSERT_EQ(RayName({20, 5, 0}, {0, -1, 0}), "Child");
  }
  // A moved transform, no step in between.
  box->GetTransform().SetPosition({5, 0, 0});
  EXPECT_TRUE(OverlapNames({0, 0, 0}, 0.2f).empty());
  EXPECT_EQ(OverlapNames({5, 0, 0}, 0.2f), std::vector<std::string>{"Box"});
  // A moved parent carries its child's collider.
  parent->GetTransform().SetPosition({0, 0, 10});
  EXPECT_EQ(RayName({20, 5, 0}, {0, -1, 0}), "");
  EXPECT_EQ(RayName({20, 5, 10}, {0, -1, 0}), "Child");
  // A turned box: its corner now reaches further along x.
  box->GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
  EXPECT_EQ(RayName({5.6f, 5, 0}, {0, -1, 0}), "Box");
  // A scaled parent scales the child's sphere.
  parent->GetTransform().SetLocalScale({4, 4, 4});  // child now at x 80, radius 2
  EXPECT_EQ(RayName({81.5f, 5, 10}, {0, -1, 0}), "Child");
  // A reshaped collider with no transform change.
  box->SetSize({6, 1, 6});
  EXPECT_EQ(OverlapNames({7.5f, 0, 0}, 0.1f), std::vector<std::string>{"Box"});
  // Re-parented: the child stays where it is in the world (worldPositionStays).
  child->GetTransform().SetParent(nullptr, true);
  parent->GetTransform().SetPosition({0, 0, -50});
  EXPECT_EQ(RayName({81.5f, 5, 10}, {0, -1, 0}), "Child");
}

TEST_F(QuerySyncTest, DisabledDestroyedAndReenabledCollidersBetweenQueries) {
  BoxCollider* a = AddBox("A", {0, 0, 0}, {1, 1, 1});
  BoxCollider* b = AddBox("B", {0, 0, 0}, {1, 1, 1});
  BoxCollider* c = AddBox("C", {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.2f), (std::vector<std::string>{"A", "B", "C"}));
  a->SetEnabled(false);
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.2f), (std::vector<std::string>{"B", "C"}));
  // Moved while disabled: back at its new place, still first in registration order.
  a->GetTransform().SetPosition({3, 0, 0});
  a->SetEnabled(true);
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.2f), (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(OverlapNames({3, 0, 0}, 0.2f), std::vector<std::string>{"A"});
  DestroyImmediate(&b->GetGameObject());
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.2f), std::vector<std::string>{"C"});
  EXPECT_EQ(RayName({0, 5, 0}, {0, -1, 0}), "C");
  // A collider made after the others comes last; one deactivated with its object is gone.
  AddBox("D", {0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.2f), (std::vector<std::string>{"C", "D"}));
  c->GetGameObject().SetActive(false);
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.2f), std::vector<std::string>{"D"});
  EXPECT_EQ(RayName({0, 5, 0}, {0, -1, 0}), "D");
}

TEST_F(QuerySyncTest, LayerAndTriggerChangesWithoutAMoveAreSeen) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 1.0f, true, 0);
  AddSphere("Solid", {0, 0, 3}, 1.0f, false, 4);
  Step();
  const Vector3 from{0, 0, -5};
  const Vector3 forward{0, 0, 1};
  EXPECT_EQ(RayName(from, forward, LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Solid");
  EXPECT_EQ(RayName(from, forward, LayerMask::Everything(), QueryTriggerInteraction::Collide), "Zone");
  zone->SetTrigger(false);
  EXPECT_EQ(RayName(from, forward, LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Zone");
  zone->SetTrigger(true);
  EXPECT_EQ(RayName(from, forward, LayerMask::Everything(), QueryTriggerInteraction::Ignore), "Solid");
  // The sensing trick: step out of the mask for one query, then back.
  const LayerMask solidsOnly = LayerMask::FromLayer(4);
  EXPECT_EQ(OverlapNames({0, 0, 1.5f}, 3.0f, solidsOnly), std::vector<std::string>{"Solid"});
  zone->GetGameObject().SetLayer(4);
  EXPECT_EQ(OverlapNames({0, 0, 1.5f}, 3.0f, solidsOnly), (std::vector<std::string>{"Zone", "Solid"}));
  EXPECT_EQ(OverlapNames({0, 0, 1.5f}, 3.0f, solidsOnly, QueryTriggerInteraction::Ignore),
            std::vector<std::string>{"Solid"});
  zone->GetGameObject().SetLayer(0);
  EXPECT_EQ(OverlapNames({0, 0, 1.5f}, 3.0f, solidsOnly), std::vector<std::string>{"Solid"});
}

TEST_F(QuerySyncTest, ManualSyncStillHoldsBackMovesUntilAsked) {
  Physics().SetAutoSyncTransforms(false);
  BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
  Physics().SyncTransforms();
  box->GetTransform().SetPosition({5, 0, 0});
  EXPECT_EQ(RayName({0, 5, 0}, {0, -1, 0}), "Box");  // the old pose until a sync
  Physics().SyncTransforms();
  EXPECT_EQ(RayName({0, 5, 0}, {0, -1, 0}), "");
  EXPECT_EQ(RayName({5, 5, 0}, {0, -1, 0}), "Box");
  Physics().SetAutoSyncTransforms(true);
  box->GetTransform().SetPosition({9, 0, 0});
  EXPECT_EQ(RayName({9, 5, 0}, {0, -1, 0}), "Box");
}

TEST_F(QuerySyncTest, EqualDistancesGoToTheFirstRegistered) {
  // Three boxes with the same top face: a ray from above meets all at once.
  AddBox("First", {0, 0, 0}, {2, 1, 2});
  AddBox("Second", {0.5f, 0, 0}, {2, 1, 2});
  BoxCollider* third = AddBox("Third", {-0.5f, 0, 0}, {2, 1, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics().Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.GetGameObject()->GetName(), "First");
  ASSERT_TRUE(Physics().SphereCast({0, 5, 0}, 0.2f, {0, -1, 0}, hit));
  EXPECT_EQ(hit.GetGameObject()->GetName(), "First");
  std::vector<std::string> all;
  for (const RaycastHit& h : Physics().RaycastAll({0, 5, 0}, {0, -1, 0})) all.push_back(h.GetGameObject()->GetName());
  EXPECT_EQ(all, (std::vector<std::string>{"First", "Second", "Third"}));
  // Raised: the later one is nearer and wins, the others keep their order behind it.
  third->GetTransform().SetPosition({-0.5f, 0.25f, 0});
  ASSERT_TRUE(Physics().Raycast({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.GetGameObject()->GetName(), "Third");
  all.clear();
  for (const RaycastHit& h : Physics().RaycastAll({0, 5, 0}, {0, -1, 0})) all.push_back(h.GetGameObject()->GetName());
  EXPECT_EQ(all, (std::vector<std::string>{"Third", "First", "Second"}));
  std::array<RaycastHit, 2> two{};
  ASSERT_EQ(Physics().RaycastNonAlloc({0, 5, 0}, {0, -1, 0}, two), 2);
  EXPECT_EQ(two[1].GetGameObject()->GetName(), "First");
}

// A crowd moved between the queries of one frame, checked against a plain
// scan of every collider: same colliders, registration order.
TEST_F(QuerySyncTest, ManyQueriesInAFrameMatchAPlainScan) {
  RandomSource random(7);
  std::vector<SphereCollider*> spheres;
  for (int i = 0; i < 120; ++i) {
    const Vector3 at{random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)};
    std::string name = "S";
    name += std::to_string(i);
    spheres.push_back(AddSphere(name, at, 0.5f, i % 5 == 0, i % 3));
  }
  Step();
  const LayerMask mask(static_cast<int32_t>((1u << 1) | (1u << 2)));
  for (int round = 0; round < 40; ++round) {
    if (round % 2 == 1) {  // half the rounds move a few first
      for (int k = 0; k < 5; ++k) {
        SphereCollider* s = spheres[static_cast<size_t>(random.Range(0, 120))];
        s->GetTransform().SetPosition({random.Range(-20.0f, 20.0f), 0, random.Range(-20.0f, 20.0f)});
      }
    }
    const Vector3 center{random.Range(-15.0f, 15.0f), 0, random.Range(-15.0f, 15.0f)};
    const float radius = random.Range(1.0f, 25.0f);  // small ones walk the tree, large ones scan
    std::vector<std::string> expected;
    for (SphereCollider* s : spheres) {
      const int layer = s->GetGameObject().GetLayer();
      const bool inMask = layer == 1 || layer == 2;
      const float reach = radius + 0.5f;
      if (inMask && !s->IsTrigger() && (s->GetTransform().GetPosition() - center).SqrMagnitude() <= reach * reach)
        expected.push_back(s->GetGameObject().GetName());
    }
    ASSERT_EQ(OverlapNames(center, radius, mask, QueryTriggerInteraction::Ignore), expected) << "round " << round;
    std::array<Collider*, 4> buffer{};
    const int n = Physics().OverlapSphereNonAlloc(center, radius, buffer, mask, QueryTriggerInteraction::Ignore);
    ASSERT_EQ(static_cast<size_t>(n), std::min<size_t>(4, expected.size()));
    for (int i = 0; i < n; ++i)
      EXPECT_EQ(buffer[static_cast<size_t>(i)]->GetGameObject().GetName(), expected[static_cast<size_t>(i)]);
    EXPECT_EQ(Physics().CheckSphere(center, radius, mask, QueryTriggerInteraction::Ignore), !expected.empty());
  }
}

TEST_F(QuerySyncTest, TriggersAfterQueriesStillFire) {
  // Queries between steps must not swallow the move the next step pairs on.
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 1.0f, true);
  auto* log = zone->GetGameObject().AddComponent<enginetest::ContactLog>();
  auto* body = AddSphere("Body", {5, 0, 0}, 0.5f);
  body->GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
  Step();
  EXPECT_TRUE(log->lines.empty());
  body->GetTransform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(OverlapNames({0.5f, 0, 0}, 0.1f), (std::vector<std::string>{"Zone", "Body"}));
  Step();
  EXPECT_EQ(log->lines, std::vector<std::string>{"enter:Body"});
  log->Clear();
  EXPECT_EQ(OverlapNames({0.5f, 0, 0}, 0.1f), (std::vector<std::string>{"Zone", "Body"}));
  Step();
  EXPECT_EQ(log->lines, std::vector<std::string>{"stay:Body"});
  log->Clear();
  body->GetTransform().SetPosition({5, 0, 0});
  EXPECT_TRUE(OverlapNames({0.5f, 0, 0}, 0.1f) == std::vector<std::string>{"Zone"});
  Step();
  EXPECT_EQ(log->lines, std::vector<std::string>{"exit:Body"});
}

}  // namespace
