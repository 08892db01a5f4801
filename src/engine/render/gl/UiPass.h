#pragma once
// One canvas's graphics, in hierarchy order (later drawn on top): images
// (colour, sprite aspect, the fill methods) and texts (FreeType glyphs, word
// wrap, alignment, truncation), faded by their canvas groups' alpha and
// clipped to the rects of the RectMask2D and Mask objects above them.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class Text;
struct GlDrawContext;

class UiPass {
 public:
  explicit UiPass(GlDrawContext& context) : context_(context) {}
  // matrix: from the canvas's world space (screen pixels for screen-space canvases) to clip space.
  void DrawCanvas(const Canvas& canvas, const Matrix4x4& matrix);

 private:
  void Walk(const GameObject& object, Vector4 clip, int depth);
  void DrawImage(const Image& image, float alpha);
  void DrawText(const Text& text, float alpha);
  GlDrawContext& context_;
  Matrix4x4 matrix_;
  Vector4 clip_;
  bool fontMissingReported_ = false;
};

}  // namespace engine
