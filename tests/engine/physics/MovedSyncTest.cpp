// The sync before a query or a step visits only the colliders whose world pose
// may have changed since the last one: their transforms report themselves when
// they or a parent move. What it must never miss: a parent's move, a move taken
// back, a collider that came, went or was destroyed while its move waited, a move
// between two queries of one pass, a parent that changed its own parent.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;

namespace {

// Runs a test's code inside the Update pass, where the game's sensing queries run.
class UpdateHook : public Component {
 public:
  std::function<void()> run;
  void Update() override {
    if (run) run();
  }
};

class MovedSyncTest : public enginetest::PhysicsFixture {
 protected:
  std::vector<std::string> OverlapNames(const Vector3& center, float radius) {
    std::vector<std::string> out;
    for (Collider* c :
         Physics().OverlapSphere(center, radius, LayerMask::Everything(), QueryTriggerInteraction::Collide))
      out.push_back(c->GetGameObject().GetName());
    return out;
  }
  std::string RayName(const Vector3& origin, const Vector3& dir = {0, -1, 0}) {
    RaycastHit hit;
    if (!Physics().Raycast(origin, dir, hit, 100.0f, LayerMask::Everything(), QueryTriggerInteraction::Collide))
      return "";
    return hit.GetGameObject()->GetName();
  }
  static const std::vector<std::string>& None() {
    static const std::vector<std::string> none;
    return none;
  }
};

TEST_F(MovedSyncTest, AMovedAncestorCarriesEveryColliderBelowIt) {
  // Rig > Arm > Hand (a sphere and a box trigger on one object), and Arm > Shield.
  GameObject* rig = Make("Rig");
  GameObject* arm = Make("Arm", rig);
  arm->GetTransform().SetLocalPosition({1, 0, 0});
  GameObject* hand = Make("Hand", arm);
  hand->GetTransform().SetLocalPosition({1, 0, 0});
  hand->AddComponent<SphereCollider>()->SetRadius(0.25f);
  auto* grip = hand->AddComponent<BoxCollider>();
  grip->SetSize({0.2f, 0.2f, 0.2f});
  grip->SetTrigger(true);
  GameObject* shield = Make("Shield", arm);
  shield->GetTransform().SetLocalPosition({0, 0, 1});
  shield->AddComponent<BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  SphereCollider* zone = AddSphere("Zone", {32, 0, 0}, 0.5f, true);
  auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
  Step();
  ASSERT_EQ(OverlapNames({2, 0, 0}, 0.05f), (std::vector<std::string>{"Hand", "Hand"}));

  // Two moves of the root, nothing read in between: one report covers both.
  rig->GetTransform().SetPosition({10, 0, 0});
  rig->GetTransform().SetPosition({20, 0, 0});
  EXPECT_EQ(OverlapNames({2, 0, 0}, 0.05f), None());
  EXPECT_EQ(OverlapNames({22, 0, 0}, 0.05f), (std::vector<std::string>{"Hand", "Hand"}));
  EXPECT_EQ(RayName({21, 5, 1}), "Shield");

  // Game code clearing the changed flag hides nothing from physics.
  hand->GetTransform().hasChanged = false;
  arm->GetTransform().hasChanged = false;
  // The arm turns a quarter about y: the hand swings from its +x to its -z,
  // the shield from its +z into the hand's old place.
  arm->GetTransform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(OverlapNames({22, 0, 0}, 0.05f), std::vector<std::string>{"Shield"});
  EXPECT_EQ(OverlapNames({21, 0, -1}, 0.05f), (std::vector<std::string>{"Hand", "Hand"}));
  EXPECT_EQ(RayName({21, 5, 1}), "");

  // The step pairs on the moved parent's children as well.
  rig->GetTransform().SetPosition({31, 0, 1});
  Step();
  EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter:Hand", "enter:Hand"}));
}

TEST_F(MovedSyncTest, AMoveTakenBackBeforeTheQueryOrTheStepChangesNothing) {
  BoxCollider* box = AddBox("Box", {0, 0, 0}, {1, 1, 1});
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 1.0f, true);
  auto* log = zone->GetGameObject().AddComponent<ContactLog>();
  box->GetGameObject().AddComponent<Rigidbody>()->SetKinematic(true);
  Step();
  ASSERT_EQ(log->lines, std::vector<std::string>{"enter:Box"});
  log->Clear();
  box->GetTransform().SetPosition({8, 0, 0});
  box->GetTransform().SetPosition({0, 0, 0});
  EXPECT_EQ(OverlapNames({0, 0, 0}, 0.1f), (std::vector<std::string>{"Box", "Zone"}));
  EXPECT_EQ(OverlapNames({8, 0, 0}, 0.1f), None());
  box->GetTransform().SetPosition({8, 0, 0});
  box->GetTransform().SetPosition({0, 0, 0});
  Step();
  EXPECT_EQ(log->lines, std::vector<std::string>{"stay:Box"}) << "neither an exit nor a new enter";

  // A falling body moved away and back between two steps flies on exactly as
  // its untouched twin does: the sync found nothing to hand the body.
  Physics().SetGravity({0, -9.81f, 0});
  SphereCollider* touched = AddSphere("Touched", {-20, 10, 0}, 0.5f);
  SphereCollider* twin = AddSphere("Twin", {20, 10, 0}, 0.5f);
  touched->GetGameObject().AddComponent<Rigidbody>();
  twin->GetGameObject().AddComponent<Rigidbody>();
  Steps(5);
  for (int i = 0; i < 10; ++i) {
    Transform& t = touched->GetTransform();
    const Vector3 at = t.GetPosition();
    const Quaternion turn = t.GetRotation();
    t.SetPositionAndRotation(at + Vector3{0, 3, 0}, Quaternion::Euler(0, 30, 0));
    t.SetPositionAndRotation(at, turn);
    Step();
  }
  EXPECT_EQ(touched->GetTransform().GetPosition().y, twin->GetTransform().GetPosition().y);
  EXPECT_EQ(touched->GetAttachedRigidbody()->GetVelocity().y, twin->GetAttachedRigidbody()->GetVelocity().y);
  EXPECT_LT(twin->GetTransform().GetPosition().y, 9.8f) << "both fell";
}

TEST_F(MovedSyncTest, CollidersThatCameWentOrWereDestroyedWhileTheirMoveWaited) {
  // Disabled after the move, moved again while out, back in: at the newest pose.
  BoxCollider* a = AddBox("A", {0, 0, 0}, {1, 1, 1});
  Step();
  a->GetTransform().SetPosition({5, 0, 0});
  a->SetEnabled(false);
  EXPECT_EQ(RayName({5, 5, 0}), "");
  EXPECT_EQ(RayName({0, 5, 0}), "");
  a->GetTransform().SetPosition({10, 0, 0});
  a->SetEnabled(true);
  EXPECT_EQ(RayName({5, 5, 0}), "");
  EXPECT_EQ(RayName({10, 5, 0}), "A");
  // Enabled while a move waits: it joins at the pose it has then.
  a->SetEnabled(false);
  Step();
  a->GetTransform().SetPosition({12, 0, 0});
  a->SetEnabled(true);
  a->GetTransform().SetPosition({14, 0, 0});
  EXPECT_EQ(RayName({12, 5, 0}), "");
  EXPECT_EQ(RayName({14, 5, 0}), "A");

  // One of two colliders on a moved object destroyed: the other still follows.
  GameObject* pair = Make("Pair");
  auto* first = pair->AddComponent<BoxCollider>();
  auto* second = pair->AddComponent<SphereCollider>();
  second->SetRadius(0.5f);
  Step();
  pair->GetTransform().SetPosition({0, 0, 20});
  DestroyImmediate(first);
  EXPECT_EQ(OverlapNames({0, 0, 20}, 0.1f), std::vector<std::string>{"Pair"});
  pair->GetTransform().SetPosition({0, 0, 25});
  EXPECT_EQ(OverlapNames({0, 0, 20}, 0.1f), None());
  EXPECT_EQ(OverlapNames({0, 0, 25}, 0.1f), std::vector<std::string>{"Pair"});

  // An object destroyed while its move waits, then newcomers that take over its
  // places in the physics world: each found where it is, the dead one nowhere.
  BoxCollider* doomed = AddBox("Doomed", {0, 0, -20}, {1, 1, 1});
  Step();
  doomed->GetTransform().SetPosition({0, 0, -25});
  DestroyImmediate(&doomed->GetGameObject());
  EXPECT_EQ(OverlapNames({0, 0, -25}, 0.1f), None());
  BoxCollider* newcomer = AddBox("Newcomer", {0, 0, -30}, {1, 1, 1});
  EXPECT_EQ(OverlapNames({0, 0, -30}, 0.1f), std::vector<std::string>{"Newcomer"});
  newcomer->GetTransform().SetPosition({0, 0, -35});
  EXPECT_EQ(OverlapNames({0, 0, -30}, 0.1f), None());
  EXPECT_EQ(OverlapNames({0, 0, -35}, 0.1f), std::vector<std::string>{"Newcomer"});

  // Destroyed at the end of the frame: until then it is still there, and moves.
  BoxCollider* late = AddBox("Late", {30, 0, 0}, {1, 1, 1});
  Step();
  late->GetTransform().SetPosition({35, 0, 0});
  Destroy(&late->GetGameObject());
  EXPECT_EQ(RayName({35, 5, 0}), "Late");
  Step();
  EXPECT_EQ(RayName({35, 5, 0}), "");
}

TEST_F(MovedSyncTest, EveryQueryOfOnePassSeesTheMovesMadeBeforeIt) {
  AddFloor();
  BoxCollider* target = AddBox("Target", {0, 1, 0}, {1, 1, 1});
  GameObject* carrier = Make("Carrier");
  GameObject* carried = Make("Carried", carrier);
  carried->GetTransform().SetLocalPosition({0, 1, 10});
  carried->AddComponent<SphereCollider>()->SetRadius(0.5f);
  BoxCollider* wall = AddBox("Wall", {0, 1, 40}, {4, 2, 0.5f});
  CharacterController* first = AddController("First", {20, 1.1f, 0});
  CharacterController* second = AddController("Second", {-3, 1.1f, 30});
  Step();

  std::vector<std::string> seen;
  float secondZ = 0.0f;
  auto* hook = Make("Hook")->AddComponent<UpdateHook>();
  hook->run = [&] {
    seen.push_back(RayName({0, 5, 0}));
    target->GetTransform().SetPosition({3, 1, 0});
    // A hundred queries after one move: all see it, of every kind.
    for (int i = 0; i < 100; ++i) {
      seen.push_back(RayName({3, 5, 0}) + "/" + RayName({0, 5, 0}));
      if (!Physics().CheckSphere({3, 1, 0}, 0.1f)) seen.emplace_back("CheckSphere missed");
      RaycastHit hit;
      if (!Physics().SphereCast({3, 5, 0}, 0.2f, {0, -1, 0}, hit) || hit.collider.Get() != target)
        seen.emplace_back("SphereCast missed");
    }
    // A parent moved between two queries of the same pass.
    seen.push_back(RayName({0, 5, 10}));
    carrier->GetTransform().SetPosition({5, 0, 0});
    seen.push_back(RayName({0, 5, 10}) + "/" + RayName({5, 5, 10}));
    // One controller's move syncs the pass; a wall moved after it still blocks the next one.
    first->Move({0.1f, 0, 0});
    wall->GetTransform().SetPosition({-3, 1, 31});
    second->Move({0, 0, 2});
    secondZ = second->GetTransform().GetPosition().z;
    hook->run = nullptr;
  };
  Step();
  ASSERT_EQ(seen.size(), 103u) << "no check or cast missed the moved target";
  EXPECT_EQ(seen.front(), "Target");
  for (size_t i = 1; i <= 100; ++i) ASSERT_EQ(seen[i], "Target/Floor") << "query " << i;
  EXPECT_EQ(seen[101], "Carried");
  EXPECT_EQ(seen[102], "Floor/Carried");
  EXPECT_LT(secondZ, 30.5f) << "the wall at its new place stopped the move";
  EXPECT_GT(secondZ, 29.5f);
}

TEST_F(MovedSyncTest, AControllerCountsItsOwnMoveAsSyncedAndStillRidesItsParent) {
  AddFloor();
  GameObject* deck = Make("Deck");
  GameObject* rider = Make("Rider", deck);
  rider->GetTransform().SetLocalPosition({0, 1.1f, 0});
  auto* controller = rider->AddComponent<CharacterController>();
  Step();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // Its own move, seen by the next query without anyone reading the transform...
    controller->Move({1, 0, 0});
    const float moved = static_cast<float>(round) * 12.0f + 1.0f;  // the deck at 11 r, the rider 1 further
    EXPECT_EQ(RayName({moved, 5, 0}), "Rider");
    // ...and the deck carrying it afterwards: the move must not have hidden
    // the controller's next change from the sync.
    deck->GetTransform().SetPosition({static_cast<float>(round + 1) * 11.0f, 0, 0});
    EXPECT_EQ(RayName({moved, 5, 0}), "Floor");
    EXPECT_EQ(RayName({moved + 11.0f, 5, 0}), "Rider");
  }
}

TEST_F(MovedSyncTest, ReparentingAnAncestorFindsTheBodyAgain) {
  // A kinematic body "Boat" with a hull; a trigger "Lamp" on "Post" > "Mount"
  // beside it. The lamp's own transform never changes parent: its ancestor does.
  GameObject* boat = Make("Boat");
  boat->AddComponent<Rigidbody>()->SetKinematic(true);
  boat->AddComponent<BoxCollider>()->SetSize({4, 1, 4});
  auto* boatLog = boat->AddComponent<ContactLog>();
  GameObject* post = Make("Post");
  GameObject* mount = Make("Mount", post);
  auto* lamp = mount->AddComponent<SphereCollider>();
  lamp->SetRadius(0.5f);
  lamp->SetTrigger(true);
  auto* lampLog = mount->AddComponent<ContactLog>();
  BoxCollider* visitor = AddBox("Visitor", {0, 0, 30}, {1, 1, 1});
  Step();
  ASSERT_EQ(lampLog->lines, std::vector<std::string>{"enter:Boat"}) << "a lamp apart from the body meets its hull";
  lampLog->Clear();
  boatLog->Clear();

  // In place, so the pose read after it is exactly the one before.
  post->GetTransform().SetParent(&boat->GetTransform(), true);
  Step();
  EXPECT_EQ(lamp->GetAttachedRigidbody(), boat->GetComponent<Rigidbody>());
  EXPECT_EQ(lampLog->lines, std::vector<std::string>{"exit:Boat"}) << "parts of one body do not pair";
  lampLog->Clear();
  boatLog->Clear();

  // Part of the boat: the body's object hears of the lamp's contacts.
  visitor->GetTransform().SetPosition({0, 0, 0.2f});
  Step();
  EXPECT_EQ(lampLog->lines, std::vector<std::string>{"enter:Visitor"});
  EXPECT_EQ(boatLog->Count("enter:Visitor"), 1u);
  visitor->GetTransform().SetPosition({0, 0, 30});
  Step();
  lampLog->Clear();
  boatLog->Clear();

  // Back out again, still in place: the lamp is its own and meets the hull.
  post->GetTransform().SetParent(nullptr, true);
  Step();
  EXPECT_EQ(lamp->GetAttachedRigidbody(), nullptr);
  EXPECT_EQ(lampLog->lines, std::vector<std::string>{"enter:Boat"});
}

}  // namespace
