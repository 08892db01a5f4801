#pragma once
// An engine area that takes part in the frame (physics, animation, tweens,
// navigation, UI, input...). Areas register one system each with the world
// and keep their own component lists; core knows only these hooks.

namespace engine {

class Scene;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // Lower runs first within a hook.
  virtual int Order() const { return 0; }
  // Frame start, before fixed steps: input, main-thread dispatch.
  virtual void OnFrameStart() {}
  // Once per fixed step, after every FixedUpdate: the physics step and its callbacks.
  virtual void OnFixedStep() {}
  // After Update and the routines: animators, navigation agents.
  virtual void OnAfterUpdate() {}
  // After LateUpdate: tweens, camera rig, UI layout.
  virtual void OnAfterLateUpdate() {}
  // Just before end-of-frame routines and the destroy sweep.
  virtual void OnEndOfFrame() {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
};

}  // namespace engine
