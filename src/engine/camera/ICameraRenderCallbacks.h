#pragma once
// Implemented by components on a camera's object that take part in its
// (headless) render: before culling and after rendering.

namespace engine {

class Camera;

class ICameraRenderCallbacks {
 public:
  virtual ~ICameraRenderCallbacks() = default;
  virtual void OnPreCull(Camera& /*camera*/) {}
  virtual void OnPostRender(Camera& /*camera*/) {}
};

}  // namespace engine
