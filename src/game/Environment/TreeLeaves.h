/*
 * Declares a crown that its tree drives in three steps, fall, delayed hiding and reset, while
 * collision messages trigger the sound. The transform and object references may stay empty; the
 * component then uses its own.
 */
#pragma once
// The falling crown of a felled tree: shown for 3 s, rustling when it lands.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsMessageReceiver.h"

namespace engine {
class Transform;
}

namespace game {

class TreeObject;

class TreeLeaves final : public engine::Component, public engine::PhysicsMessageReceiver {
 public:
  static void Describe(engine::TypeBuilder<TreeLeaves>& type);
  engine::Ref<TreeObject> main_tree;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfGameobject;
  // Local pose taken in Awake and restored by ResetPos.
  engine::Vector3 origin_loc_pos{0, 0, 0};
  engine::Quaternion origin_loc_rot = engine::Quaternion::identity;
  engine::Vector3 origin_loc_scale{1, 1, 1};

  void Fall();
  void DelayDoDisactive(float seconds);
  void ResetPos();

  void Awake() override;
  void OnDisable() override { falling_ = false; }
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine HideAfter(float seconds);
  engine::Transform& Self() const;
  engine::GameObject& Object() const;

  // True from Fall until the next disabling; Awake reads it to decide whether to hide the crown.
  bool falling_ = false;
};

}  // namespace game
