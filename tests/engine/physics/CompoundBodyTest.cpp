// A collider on a child of a rigidbody is part of that body: its messages
// reach the body's object as well as its own, and the body's parts never
// pair with one another.

#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;
using enginetest::ContactLog;

namespace {

class CompoundBodyTest : public enginetest::PhysicsFixture {
 protected:
  // A kinematic body "Boat" at `position` with a child "Part" holding a 1 m box.
  BoxCollider* AddBodyWithPart(const Vector3& position, bool partIsTrigger) {
    GameObject* boat = Make("Boat");
    boat->GetTransform().SetPosition(position);
    boat->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* part = Make("Part", boat);
    part->GetTransform().SetLocalPosition({0, 0, 0});
    auto* box = part->AddComponent<BoxCollider>();
    box->SetTrigger(partIsTrigger);
    return box;
  }
};

TEST_F(CompoundBodyTest, TriggerMessagesOfAChildColliderReachTheBodyObjectToo) {
  BoxCollider* part = AddBodyWithPart({10, 0, 0}, true);
  GameObject& boat = part->GetTransform().GetParent()->GetGameObject();
  auto* boatLog = boat.AddComponent<ContactLog>();
  auto* partLog = part->GetGameObject().AddComponent<ContactLog>();
  BoxCollider* visitor = AddBox("Visitor", {0, 0, 0}, {1, 1, 1});
  auto* visitorLog = visitor->GetGameObject().AddComponent<ContactLog>();
  EXPECT_EQ(part->GetAttachedRigidbody(), boat.GetComponent<Rigidbody>());
  Step();
  EXPECT_TRUE(boatLog->lines.empty());

  boat.GetTransform().SetPosition({0.5f, 0, 0});
  Step();
  EXPECT_EQ(partLog->lines, (std::vector<std::string>{"enter:Visitor"}));
  EXPECT_EQ(boatLog->lines, (std::vector<std::string>{"enter:Visitor"}));
  // The other side hears of the collider, not of the body's object.
  EXPECT_EQ(visitorLog->lines, (std::vector<std::string>{"enter:Part"}));

  boat.GetTransform().SetPosition({10, 0, 0});
  Step();
  EXPECT_EQ(boatLog->Count("exit:Visitor"), 1u);
  EXPECT_EQ(partLog->Count("exit:Visitor"), 1u);
}

TEST_F(CompoundBodyTest, CollisionMessagesOfAChildColliderReachTheBodyObjectToo) {
  AddFloor();
  BoxCollider* part = AddBodyWithPart({0, 3, 0}, false);
  GameObject& boat = part->GetTransform().GetParent()->GetGameObject();
  auto* boatLog = boat.AddComponent<ContactLog>();
  auto* partLog = part->GetGameObject().AddComponent<ContactLog>();
  Step();
  boat.GetComponent<Rigidbody>()->MovePosition({0, 0.45f, 0});
  Step();
  ASSERT_EQ(boatLog->Count("collisionEnter:Floor"), 1u);
  EXPECT_EQ(partLog->Count("collisionEnter:Floor"), 1u);
  // Seen from the part that touched, on the body's object as well.
  ASSERT_FALSE(boatLog->collisions.empty());
  EXPECT_EQ(boatLog->collisions.front().thisCollider, part);
  EXPECT_EQ(boatLog->collisions.front().GetRigidbody(), nullptr);  // the floor has none
  ASSERT_FALSE(boatLog->collisions.front().contacts.empty());
  EXPECT_GT(boatLog->collisions.front().contacts[0].normal.y, 0.99f);
}

TEST_F(CompoundBodyTest, AColliderOnAnObjectWithoutABodyTellsOnlyItsOwnObject) {
  GameObject* holder = Make("Holder");
  auto* holderLog = holder->AddComponent<ContactLog>();
  GameObject* child = Make("Child", holder);
  auto* zone = child->AddComponent<SphereCollider>();
  zone->SetTrigger(true);
  auto* childLog = child->AddComponent<ContactLog>();
  AddBox("Visitor", {0.5f, 0, 0}, {1, 1, 1});
  Step();
  EXPECT_EQ(childLog->Count("enter:Visitor"), 1u);
  EXPECT_TRUE(holderLog->lines.empty());
  EXPECT_EQ(zone->GetAttachedRigidbody(), nullptr);
}

TEST_F(CompoundBodyTest, PartsOfOneBodyNeverPair) {
  BoxCollider* part = AddBodyWithPart({0, 0, 0}, true);
  GameObject& boat = part->GetTransform().GetParent()->GetGameObject();
  boat.AddComponent<BoxCollider>()->SetSize({2, 2, 2});  // the hull, around the part
  auto* boatLog = boat.AddComponent<ContactLog>();
  Steps(2);
  EXPECT_TRUE(boatLog->lines.empty());
}

TEST_F(CompoundBodyTest, AChildMovedOutFromUnderTheBodyNoLongerTellsIt) {
  BoxCollider* part = AddBodyWithPart({0, 0, 0}, true);
  GameObject& boat = part->GetTransform().GetParent()->GetGameObject();
  auto* boatLog = boat.AddComponent<ContactLog>();
  AddBox("Visitor", {5, 0, 0}, {1, 1, 1});
  Step();
  part->GetTransform().SetParent(nullptr, true);
  part->GetTransform().SetPosition({5, 0, 0});
  Step();
  EXPECT_EQ(part->GetAttachedRigidbody(), nullptr);
  EXPECT_TRUE(boatLog->lines.empty());

  // Back under the body, which has moved over to the visitor.
  part->GetTransform().SetParent(&boat.GetTransform(), false);
  part->GetTransform().SetLocalPosition({0, 0, 0});
  boat.GetTransform().SetPosition({5, 0, 0});
  Step();
  // The part met the visitor on its own: the body hears the contact go on.
  EXPECT_EQ(boatLog->lines, (std::vector<std::string>{"stay:Visitor"}));
}

TEST_F(CompoundBodyTest, RemovingTheBodyStopsTheMessagesAtTheParent) {
  BoxCollider* part = AddBodyWithPart({0, 0, 0}, true);
  GameObject& boat = part->GetTransform().GetParent()->GetGameObject();
  auto* boatLog = boat.AddComponent<ContactLog>();
  auto* partLog = part->GetGameObject().AddComponent<ContactLog>();
  AddBox("Visitor", {0.5f, 0, 0}, {1, 1, 1});
  Step();
  ASSERT_EQ(boatLog->Count("enter:Visitor"), 1u);
  DestroyImmediate(boat.GetComponent<Rigidbody>());
  boatLog->Clear();
  Steps(2);
  EXPECT_EQ(partLog->Count("stay:Visitor"), 2u);
  EXPECT_TRUE(boatLog->lines.empty());
}

}  // namespace
