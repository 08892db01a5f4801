#pragma once
// The UI's place in the frame, after LateUpdate and the tweens
// (OnAfterLateUpdate): every root canvas fits the screen (scale factor from
// its CanvasScaler), then every enabled layout group and content size fitter
// on an active object under a canvas lays out its children, children's
// layouts sizing themselves first and parents placing them after. A layout
// group that is switched on for one frame therefore arranges its children
// once, in that frame.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector2.h"

#include <vector>

namespace engine {

class Canvas;
class RectTransform;
class World;

class UISystem final : public WorldSystem {
 public:
  explicit UISystem(World& world);

  static constexpr int kOrder = 100;  // after the tweens (0)
  int Order() const override { return kOrder; }
  void OnAfterLateUpdate() override;

  // Of the current world, created on first use; null without a world.
  static UISystem* Current();

  // Screen size in pixels (the platform or the headless runner sets it).
  Vector2 GetScreenSize() const { return screenSize_; }
  void SetScreenSize(const Vector2& size);

  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  // Enabled root canvases, in the order they were enabled.
  std::vector<Canvas*> RootCanvases() const;

  // Scale factors and screen fit of every root canvas, now.
  void RefreshCanvases();
  // Lays out the subtree of `root` now (enabled groups and fitters on active objects).
  static void RebuildLayout(RectTransform& root);
  // Enabled layout groups and size fitters come and go here, so a frame
  // without any skips the walk over every canvas.
  void LayoutControllerEnabled() { ++layoutControllers_; }
  void LayoutControllerDisabled() { --layoutControllers_; }

 private:
  World& world_;
  Vector2 screenSize_{1080.0f, 1920.0f};
  std::vector<Ref<Canvas>> canvases_;
  int layoutControllers_ = 0;
};

}  // namespace engine
