#pragma once
// A perspective camera. View space is left-handed and looks down +Z from the
// object's transform (scale ignored). Viewport coordinates run 0..1 from the
// bottom-left corner; screen coordinates are pixels from the bottom-left of
// the camera's target (the screen, or targetTexture). The z of a viewport or
// screen point is the distance along the camera's forward axis in world
// units; points behind the camera get a negative z.

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class ICameraDrawer;
class RenderTexture;
class Shader;

class Camera : public Component {
 public:
  static void Describe(TypeBuilder<Camera>& type);
  void OnEnable() override;
  void OnDisable() override;

  // The first enabled camera, in enable order, whose object is tagged
  // "MainCamera"; null when there is none.
  static Camera* main();
  static std::vector<Camera*> allCameras();
  // Size of the screen the cameras draw to (headless default 1920 x 1080).
  static void SetScreenSize(int width, int height);
  static int ScreenWidth();
  static int ScreenHeight();

  // Width / height; follows the target's pixel size until set.
  float GetAspect() const;
  void SetAspect(float aspect);
  void ResetAspect() { aspectSet_ = false; }
  // Pixel size of the camera's part (rect) of its target.
  int GetPixelWidth() const;
  int GetPixelHeight() const;
  Rect GetPixelRect() const;

  Matrix4x4 GetWorldToCameraMatrix() const;
  Matrix4x4 GetProjectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point, away from the camera.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // The drawing back end (null: none, the headless default; not owned).
  static void SetDrawer(ICameraDrawer* drawer);
  static ICameraDrawer* GetDrawer();

  // Headless render: pre-cull callbacks; the picture (backgroundColor) into
  // the target (targetTexture, else Graphics::Screen()), through the image
  // effects on this object when there are any; post-render callbacks. With a
  // drawer installed the view is also drawn: into the camera's rect of the
  // target, or, with image effects, into a picture of the rect's size that
  // the effects' passes then carry into the whole target.
  void Render();
  // Runs this object's image effects (IImageEffect, component order) from
  // `source` into `destination`, through temporary targets between them; a
  // plain copy when there are none. A renderer that draws calls it with
  // what it drew.
  void RenderImageEffects(RenderTexture& source, RenderTexture& destination);
  bool HasImageEffects() const;
  void SetReplacementShader(const Shader* shader, std::string tag);
  void ResetReplacementShader() { SetReplacementShader(nullptr, {}); }
  const Shader* GetReplacementShader() const { return replacementShader_; }
  const std::string& GetReplacementTag() const { return replacementTag_; }

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
  LayerMask cullingMask = LayerMask::Everything();
  float depth = 0.0f;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  std::shared_ptr<RenderTexture> targetTexture;

 private:
  float aspect_ = 1.0f;
  bool aspectSet_ = false;
  const Shader* replacementShader_ = nullptr;
  std::string replacementTag_;
  std::unordered_set<uint64_t> warnedEffects_;  // effects that wrote nothing, warned once
};

}  // namespace engine
