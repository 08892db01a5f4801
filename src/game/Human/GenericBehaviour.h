#pragma once
// Base of a character's behaviours: it knows its code and the behaviour
// manager on its own object, and is handed the frame's work only while it is
// the one in control.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BasicBehaviour;

class GenericBehaviour : public engine::Component {
 public:
  static constexpr int kMove = 1;
  static constexpr int kUseSkill = 2;

  int behaviourCode = 0;
  engine::Ref<BasicBehaviour> behaviourManager;
  bool canSprint = true;
  bool isCanSprintWhenUnregisted = false;

  virtual void LocalFixedUpdate() {}
  virtual void LocalLateUpdate() {}
  virtual void OnOverride() {}

  void AddToBehaviorList();
  void RegisterBehaviour();
  bool AddToOverrideList();

  void Awake() override;

 protected:
  // The manager may be added after the behaviour; find it when first needed.
  BasicBehaviour* Manager();
};

}  // namespace game
