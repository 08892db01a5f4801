#pragma once
// A hook attached to an animator state: told when the state is entered, on
// every animator step while it plays, and when it is left. Attached in code
// with Animator::AddStateBehaviour, or by type name in the controller data
// (factories registered with RegisterType).

#include "engine/animation/AnimatorStateInfo.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class Animator;

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}

  using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
  // Names used in controller data ("behaviours": ["TypeName"]). Re-registering replaces.
  static void RegisterType(const std::string& typeName, Factory factory);
  static void UnregisterType(const std::string& typeName);
  // Null when no factory has that name.
  static std::unique_ptr<StateMachineBehaviour> Create(const std::string& typeName);
};

}  // namespace engine
