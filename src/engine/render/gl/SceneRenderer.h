#pragma once
// The drawing back end: OpenGL ES 3 through EGL, off-screen. Made only when
// something asks for pictures (a screenshot, a test that looks, the bench);
// the game logic never needs it. Installed, it draws every camera's view
// into that camera's target (its target texture, else the screen) as the
// cameras render at the end of the frame, the overlay canvases over the
// screen after them, and answers Texture2D::ReadPixels with what it drew.
//
// A target larger than the driver's framebuffer limit is drawn in tiles into
// memory, so a large capture works at any size the memory allows.

#include "engine/camera/ICameraDrawer.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/IRenderTargetReader.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FontAtlas;
class GlBatch;
class GlContext;
class GlMeshCache;
class GlProgram;
class GlTarget;
class GlTextureCache;
class RenderTexture;
class UiPass;
class WorldPass;
struct GlDrawContext;

class SceneRenderer final : public ICameraDrawer, public IRenderTargetReader {
 public:
  struct Options {
    std::string fontPath;   // empty: DejaVu Sans
    int maxTargetSize = 0;  // 0: the driver's limit; smaller values force tiling
  };
  // Fails, naming what is missing, when no OpenGL ES 3 context can be made
  // or the shaders do not build. A missing font only turns texts off.
  static Result<std::unique_ptr<SceneRenderer>> Create(const Options& options);
  static Result<std::unique_ptr<SceneRenderer>> Create() { return Create(Options{}); }
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Makes this the cameras' drawer and the read-back of drawn targets (until Uninstall or destruction).
  void Install();
  void Uninstall();

  void DrawCamera(Camera& camera, RenderTexture& destination) override;
  void DrawScreenOverlays(RenderTexture& screen) override;
  bool ReadRgb(const RenderTexture& target, int x, int y, int w, int h, std::uint8_t* out) override;

  const std::string& RendererName() const;
  int MaxTargetSize() const { return maxTargetSize_; }

  struct Counters {
    int meshDraws = 0;
    int batchDraws = 0;
    int culled = 0;
    int tiles = 0;
  };
  // Since the last reset: what the frame cost in draws and tiles.
  Counters GetCounters() const;
  void ResetCounters();

 private:
  struct Stored {
    Ref<RenderTexture> texture;
    int width = 0;
    int height = 0;
    std::unique_ptr<GlTarget> framebuffer;  // fits the driver
    std::vector<std::uint8_t> tiled;        // RGBA in memory, bottom row first, when it does not
    bool drawn = false;
  };
  SceneRenderer();
  Stored* TargetFor(RenderTexture& texture);
  // Draws into the pixel rect of the target: directly, or tile by tile. `draw` gets the tile's clip adjustment.
  void DrawInto(Stored& target, const Rect& pixelRect, const Color* clear,
                const std::function<void(const Matrix4x4& tile)>& draw);
  Matrix4x4 UiProjection() const;

  std::unique_ptr<GlContext> context_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> unlit_;
  std::unique_ptr<GlBatch> batch_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<FontAtlas> font_;
  std::unique_ptr<GlDrawContext> draw_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<GlTarget> tile_;
  std::map<std::uint64_t, Stored> targets_;
  int maxTargetSize_ = 0;
  int tiles_ = 0;
  bool installed_ = false;
};

}  // namespace engine
