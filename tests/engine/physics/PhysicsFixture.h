/*
 * Records physics callbacks as text and stored structs that tests can compare, and builds named
 * objects with a collider or controller on them. The name passed to a helper is the one that
 * appears after the colon in another object's log, so tests match messages by the names they
 * chose. The Add helpers only set the scene up and leave stepping to the caller, whereas Walk
 * steps the world itself.
 */
#pragma once
// A world with helpers to build physics scenes, stepped in exact 0.02 s frames
// (one fixed step per frame).

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMessageReceiver.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/WorldFixture.h"

namespace enginetest {

// Writes every physics message it receives as "kind:other".
class ContactLog : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  // Kept in order of arrival with repeats, so comparing the whole vector checks order and number
  // as well as content.
  std::vector<std::string> lines;
  // Holds enters and stays together, so front() is the first enter only until Clear. Triggers and
  // exits add a line but no entry here, so indices do not match those of lines.
  std::vector<engine::Collision> collisions;
  // Controller hits leave no text in lines, so Count cannot find them.
  std::vector<engine::ControllerColliderHit> controllerHits;

  void OnTriggerEnter(engine::Collider& other) override { Add("enter", other); }
  void OnTriggerStay(engine::Collider& other) override { Add("stay", other); }
  void OnTriggerExit(engine::Collider& other) override { Add("exit", other); }
  void OnCollisionEnter(const engine::Collision& c) override {
    Add("collisionEnter", *c.collider);
    collisions.push_back(c);
  }
  void OnCollisionStay(const engine::Collision& c) override {
    Add("collisionStay", *c.collider);
    collisions.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override { Add("collisionExit", *c.collider); }
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override { controllerHits.push_back(hit); }

  // Compares whole strings: "enter:Box" does not count "collisionEnter:Box".
  size_t Count(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  void Clear() {
    lines.clear();
    collisions.clear();
    controllerHits.clear();
  }

 private:
  // Only the object's name is kept, so two colliders on one object, or two objects sharing a name,
  // give identical lines.
  void Add(const char* kind, engine::Collider& other) {
    lines.push_back(std::string(kind) + ":" + other.GetGameObject().GetName());
  }
};

class PhysicsFixture : public WorldFixture {
 protected:
  engine::PhysicsSystem& Physics() { return world->GetOrAddSystem<engine::PhysicsSystem>(); }

  // Adds no Rigidbody; a test that wants the box to fall or be moved as a body adds one to the
  // returned collider's object.
  engine::BoxCollider* AddBox(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                              bool trigger = false, int layer = 0) {
    engine::GameObject* go = Make(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(position);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  engine::SphereCollider* AddSphere(const std::string& name, const engine::Vector3& position, float radius,
                                    bool trigger = false, int layer = 0) {
    engine::GameObject* go = Make(name);
    go->SetLayer(layer);
    go->GetTransform().SetPosition(position);
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetTrigger(trigger);
    return sphere;
  }
  // A 0.5 x 2 controller whose object sits at the capsule's centre.
  engine::CharacterController* AddController(const std::string& name, const engine::Vector3& position) {
    engine::GameObject* go = Make(name);
    go->GetTransform().SetPosition(position);
    return go->AddComponent<engine::CharacterController>();
  }
  // Floor whose top face is y = 0.
  engine::BoxCollider* AddFloor() { return AddBox("Floor", {0, -0.5f, 0}, {100, 1, 100}); }

  // Moves a controller once per frame for `frames` frames; returns the last flags.
  engine::CollisionFlags Walk(engine::CharacterController* cc, const engine::Vector3& velocity, int frames) {
    // With zero frames nothing moves or steps, and None is returned.
    engine::CollisionFlags flags = engine::CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
      // The velocity is per second and 0.02 is the frame length, so a speed of 5 asks for 0.1 m a
      // frame. Each Move overwrites the flags, so a touch in an earlier frame does not show in the
      // result.
      flags = cc->Move(velocity * 0.02f);
      Step();
    }
    return flags;
  }
};

}  // namespace enginetest
