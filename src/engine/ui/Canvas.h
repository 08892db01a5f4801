#pragma once
// The root of a UI tree (needs a RectTransform on its object). A root canvas
// in a screen-space mode is laid out in screen pixels divided by its scale
// factor: its rect is the whole screen, its Transform sits at the screen
// centre with scale = scale factor, so UI world x/y are screen pixels.
// Camera mode draws through its camera but is laid out and hit-tested like
// an overlay; only world-space canvases go through a camera for hit tests.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class ICameraProjector;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public Component {
 public:
  static void Describe(TypeBuilder<Canvas>& type);
  void OnEnable() override;
  void OnDisable() override;

  RenderMode GetRenderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  // Higher draws later (on top). Nested canvases use their own only with override sorting.
  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool GetOverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }
  float GetPlaneDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d) { planeDistance_ = d; }

  // The camera the canvas draws through (a component implementing ICameraProjector).
  ICameraProjector* GetWorldCamera() const;
  Component* GetWorldCameraComponent() const { return worldCamera_.Get(); }
  void SetWorldCamera(Component* camera) { worldCamera_ = Ref<Component>(camera); }
  // The camera for screen <-> rect conversions: the world camera of a world-space canvas, else null.
  ICameraProjector* GetEventCamera() const;

  // Of the root canvas: set by its CanvasScaler, or by hand without one.
  float GetScaleFactor() const;
  void SetScaleFactor(float factor) { scaleFactor_ = factor > 0.0f ? factor : 1.0f; }
  float GetReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
  void SetReferencePixelsPerUnit(float ppu) { referencePixelsPerUnit_ = ppu > 0.0f ? ppu : 100.0f; }

  bool IsRootCanvas() const;
  Canvas* GetRootCanvas();
  // Sort order this canvas's graphics draw with (own, or inherited from the nearest sorting canvas).
  int GetEffectiveSortingOrder() const;

  // Called by the UI system: fits a screen-space root to the screen.
  void FitToScreen(float screenWidth, float screenHeight);

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float planeDistance_ = 100.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  Ref<Component> worldCamera_;
};

}  // namespace engine
