/*
 * Runs a physics world step by step and reads the trigger messages that components on the objects
 * receive. A test places colliders, attaches a receiver, then moves, resizes, disables or destroys
 * something and steps again. New overlaps and moves are noticed in the next step, whereas
 * disabling a collider or deactivating its object sends the exit at once. Counts and whole-list
 * comparisons make sure that no message is repeated or sent for a pair that should not exist.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;

namespace {

class TriggerTest : public enginetest::PhysicsFixture {};

TEST_F(TriggerTest, EnterOnceStayEachStepExitOnLeaving) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
  BoxCollider* visitor = AddBox("Visitor", {10, 0, 0}, {1, 1, 1});
  auto* visitorLog = visitor->GetGameObject().AddComponent<ContactLog>();
  Step();
  EXPECT_TRUE(zoneLog->lines.empty());

  // The move sends nothing by itself; the step that follows compares the new position with the
  // zone.
  visitor->GetTransform().SetPosition({1, 0, 0});
  Step();
  // Comparing the whole list also shows that the entering step sends no stay.
  EXPECT_EQ(zoneLog->lines, (std::vector<std::string>{"enter:Visitor"}));
  EXPECT_EQ(visitorLog->lines, (std::vector<std::string>{"enter:Zone"}));
  Steps(3);
  EXPECT_EQ(zoneLog->Count("stay:Visitor"), 3u);
  EXPECT_EQ(zoneLog->Count("enter:Visitor"), 1u);

  visitor->GetTransform().SetPosition({10, 0, 0});
  Step();
  // Extra steps after the exit, to show that it is not repeated and that no stay follows it.
  Steps(2);
  EXPECT_EQ(zoneLog->Count("exit:Visitor"), 1u);
  EXPECT_EQ(visitorLog->Count("exit:Zone"), 1u);
  EXPECT_EQ(zoneLog->lines.back(), "exit:Visitor");
}

TEST_F(TriggerTest, DisablingTheOtherSideSendsExitToTheRemainingSide) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
  BoxCollider* visitor = AddBox("Visitor", {1, 0, 0}, {1, 1, 1});
  Step();
  ASSERT_EQ(zoneLog->Count("enter:Visitor"), 1u);

  visitor->SetEnabled(false);
  EXPECT_EQ(zoneLog->Count("exit:Visitor"), 1u);  // at once, while the visitor still exists
  // The pair was dropped when the collider was disabled, so later steps must find nothing left to
  // end or continue.
  Steps(2);
  EXPECT_EQ(zoneLog->Count("exit:Visitor"), 1u);
  EXPECT_EQ(zoneLog->Count("stay:Visitor"), 0u);

  // Unlike disabling, enabling waits for a step, and it counts as a fresh enter rather than a
  // stay.
  visitor->SetEnabled(true);
  Step();
  EXPECT_EQ(zoneLog->Count("enter:Visitor"), 2u);

  // Deactivating the whole object ends the pair immediately too, with no step in between.
  visitor->GetGameObject().SetActive(false);
  EXPECT_EQ(zoneLog->Count("exit:Visitor"), 2u);
}

TEST_F(TriggerTest, DestroyingTheOtherSideSendsExit) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  auto* zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
  BoxCollider* visitor = AddBox("Visitor", {1, 0, 0}, {1, 1, 1});
  Step();
  Destroy(&visitor->GetGameObject());
  Step();  // the deferred destroy happens at the end of this frame
  Step();
  EXPECT_EQ(zoneLog->Count("exit:Visitor"), 1u);
  // The pair record has to go along with the message, or it would keep naming a destroyed
  // collider.
  EXPECT_EQ(Physics().ActivePairCount(), 0u);
}

// Destroys whatever enters it, from inside the message.
class Shredder : public Component, public PhysicsMessageReceiver {
 public:
  int exits = 0;
  // The other object is gone when this returns, while the step is still handing out messages, so
  // neither the sender nor this method may touch it afterwards.
  void OnTriggerEnter(Collider& other) override { DestroyImmediate(&other.GetGameObject()); }
  void OnTriggerExit(Collider&) override { ++exits; }
};

TEST_F(TriggerTest, AHandlerMayDestroyTheOtherSide) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  auto* shredder = zone->GetGameObject().AddComponent<Shredder>();
  // A Ref can be asked whether its object is alive after the destruction, which a raw pointer
  // cannot. Both boxes overlap the zone in the same step, so one is destroyed while the other's
  // enter may still be waiting.
  Ref<GameObject> a = &AddBox("A", {1, 0, 0}, {1, 1, 1})->GetGameObject();
  Ref<GameObject> b = &AddBox("B", {-1, 0, 0}, {1, 1, 1})->GetGameObject();
  // Gives B a receiver of its own, so a possible target of the same pair's messages dies during
  // delivery.
  auto* log = b->AddComponent<ContactLog>();
  (void)log;
  Step();
  Steps(2);
  EXPECT_FALSE(a.IsAlive());
  EXPECT_FALSE(b.IsAlive());
  EXPECT_EQ(Physics().ActivePairCount(), 0u);
  // An upper bound of one exit per box: the test leaves open whether a pair whose other side died
  // inside its enter still gets an exit.
  EXPECT_LE(shredder->exits, 2);
}

TEST_F(TriggerTest, ATriggerMovedIntoAStaticBoxFires) {
  BoxCollider* wall = AddBox("Wall", {0, 0, 0}, {2, 2, 2});
  (void)wall;
  BoxCollider* hitbox = AddBox("Hitbox", {5, 0, 0}, {1, 1, 1}, true);
  auto* log = hitbox->GetGameObject().AddComponent<ContactLog>();
  Step();
  // Nothing is enabled or added between the two steps; the trigger's move alone has to produce the
  // pair, although the wall never moves.
  hitbox->GetTransform().SetPosition({1.2f, 0, 0});
  Step();
  EXPECT_EQ(log->Count("enter:Wall"), 1u);
}

TEST_F(TriggerTest, ResizingATriggerAtRunTimeChangesWhatItTouches) {
  // Covers x from 2.5 to 3.5, so a zone of radius 1 at the origin misses it and one of radius 2.6
  // reaches it.
  AddSphere("Far", {3, 0, 0}, 0.5f);
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 1.0f, true);
  auto* log = zone->GetGameObject().AddComponent<ContactLog>();
  Step();
  EXPECT_EQ(log->Count("enter:Far"), 0u);
  zone->SetRadius(2.6f);
  Step();
  EXPECT_EQ(log->Count("enter:Far"), 1u);
  zone->SetRadius(1.0f);
  Step();
  EXPECT_EQ(log->Count("exit:Far"), 1u);
  // Scaling the object scales the volume too.
  zone->GetTransform().SetLocalScale({3, 3, 3});
  // The radius of 1 times the scale of 3 reaches x = 3, past 2.5, so this is a second enter.
  Step();
  EXPECT_EQ(log->Count("enter:Far"), 2u);
}

TEST_F(TriggerTest, TheLayerMatrixFiltersPairs) {
  // Stored for both orders: the check below asks for (9, 8).
  Physics().IgnoreLayerCollision(8, 9);
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true, 8);
  auto* log = zone->GetGameObject().AddComponent<ContactLog>();
  AddBox("Ignored", {1, 0, 0}, {1, 1, 1}, false, 9);
  AddBox("Seen", {-1, 0, 0}, {1, 1, 1}, false, 10);
  Step();
  // Both boxes overlap the zone at the same distance, so the layer is what keeps one of them out.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"enter:Seen"}));
  EXPECT_TRUE(Physics().GetIgnoreLayerCollision(9, 8));
  EXPECT_FALSE(Physics().GetIgnoreLayerCollision(8, 10));
}

TEST_F(TriggerTest, TwoTriggersTouchEachOtherButCollidersOnOneObjectDoNot) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  auto* log = zone->GetGameObject().AddComponent<ContactLog>();
  zone->GetGameObject().AddComponent<BoxCollider>();  // same object: never a pair with the sphere
  AddBox("OtherTrigger", {1, 0, 0}, {1, 1, 1}, true);
  Step();
  // One message per pair: sphere-trigger and box-trigger, none between the zone's own two.
  EXPECT_EQ(log->lines, (std::vector<std::string>{"enter:OtherTrigger", "enter:OtherTrigger"}));
  EXPECT_EQ(log->Count("enter:Zone"), 0u);
}

TEST_F(TriggerTest, MessagesReachEveryComponentOfBothObjects) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  // Two components of the same type, so delivery that stopped at the first match would leave the
  // second log empty.
  auto* first = zone->GetGameObject().AddComponent<ContactLog>();
  auto* second = zone->GetGameObject().AddComponent<ContactLog>();
  AddBox("Visitor", {1, 0, 0}, {1, 1, 1});
  Step();
  EXPECT_EQ(first->Count("enter:Visitor"), 1u);
  EXPECT_EQ(second->Count("enter:Visitor"), 1u);
}

// Receivers laid out differently: the interface first, behind another base,
// and a type derived from a receiver.
struct Tally {
  // The virtual destructor and the field give Tally a size of its own, so a base placed after it
  // does not start at the object's address.
  virtual ~Tally() = default;
  int enters = 0;
};
// The receiver and Component parts sit at different addresses here, so going from one to the other
// needs a real cast; reinterpreting the pointer would call through the wrong table.
class InterfaceFirst : public PhysicsMessageReceiver, public Tally, public Component {
 public:
  void OnTriggerEnter(Collider&) override { ++enters; }
};
class DerivedLog : public ContactLog {};
// Has the same counter but no receiver interface, so delivery must pass over it.
class Deaf : public Component, public Tally {};

TEST_F(TriggerTest, MessagesReachEveryReceiverWhateverItsLayout) {
  SphereCollider* zone = AddSphere("Zone", {0, 0, 0}, 2.0f, true);
  auto* first = zone->GetGameObject().AddComponent<InterfaceFirst>();
  auto* derived = zone->GetGameObject().AddComponent<DerivedLog>();
  auto* deaf = zone->GetGameObject().AddComponent<Deaf>();
  auto* other = AddBox("Visitor", {1, 0, 0}, {1, 1, 1})->GetGameObject().AddComponent<InterfaceFirst>();
  Step();
  EXPECT_EQ(first->enters, 1);
  EXPECT_EQ(derived->Count("enter:Visitor"), 1u);
  EXPECT_EQ(other->enters, 1);
  EXPECT_EQ(deaf->enters, 0);
}

}  // namespace
