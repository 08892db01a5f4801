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
//
// Blits (Graphics::Blit, so the cameras' image effects) run their pass over
// the pixels on the GPU (see GlEffectPrograms); a target in the Depth format
// is drawn as a depth texture, which "Water" materials read.

#include "engine/camera/ICameraDrawer.h"
#include "engine/core/Ref.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/IBlitter.h"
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
class GlEffectPrograms;
class GlMeshCache;
class GlProgram;
class GlTarget;
class GlTextureCache;
class RenderTexture;
class UiPass;
class WorldPass;
struct GlDrawContext;

class SceneRenderer final : public ICameraDrawer, public IRenderTargetReader, public IBlitter {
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

  void DrawCamera(Camera& camera, RenderTexture& destination, const Rect& pixelRect) override;
  void DrawScreenOverlays(RenderTexture& screen) override;
  // A depth target reads as grey: its depth (0 near, 1 far) in every channel.
  bool ReadRgb(const RenderTexture& target, int x, int y, int w, int h, std::uint8_t* out) override;
  void Blit(const RenderTexture* source, RenderTexture& destination, const Material* material, int pass) override;
  // The depth values (0 at the near plane, 1 at the far one) of a drawn depth
  // target, bottom row first; empty when it is not one or was not drawn.
  std::vector<float> ReadDepth(const RenderTexture& target);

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
    bool depth = false;        // a depth texture (never tiled)
    unsigned revision = 0;     // the texture's content revision the pixels belong to
    Matrix4x4 viewProjection;  // depth targets: how the camera that drew them saw the world
    float depthA = 0.0f;       // and its projection's depth row: clip z = A * view depth + B
    float depthB = 0.0f;
  };
  // True when the pixels are what the texture holds now (nothing wrote its content since they were drawn).
  static bool Fresh(const Stored& s, const RenderTexture& texture);
  Stored* Drawn(const RenderTexture* texture);
  void Fill(Stored& target, const Color& color);
  void CopyOnCpu(const Stored& from, Stored& to);
  std::vector<std::uint8_t> PackedDepth(const Stored& target, int x, int y, int w, int h);
  void WarnOnce(const std::string& key, const std::string& text);
  SceneRenderer();
  Stored* TargetFor(RenderTexture& texture);
  // Draws into the pixel rect of the target: directly, or tile by tile. `draw` gets the tile's clip adjustment.
  void DrawInto(Stored& target, const Rect& pixelRect, const Color* clear,
                const std::function<void(const Matrix4x4& tile)>& draw);
  Matrix4x4 UiProjection() const;

  std::unique_ptr<GlContext> context_;
  std::unique_ptr<GlProgram> lit_;
  std::unique_ptr<GlProgram> water_;
  std::unique_ptr<GlProgram> depthOnly_;
  std::unique_ptr<GlEffectPrograms> effects_;
  std::unique_ptr<GlProgram> unlit_;
  std::unique_ptr<GlBatch> batch_;
  std::unique_ptr<GlMeshCache> meshes_;
  std::unique_ptr<GlTextureCache> textures_;
  std::unique_ptr<FontAtlas> font_;
  std::unique_ptr<GlDrawContext> draw_;
  std::unique_ptr<WorldPass> world_;
  std::unique_ptr<UiPass> ui_;
  std::unique_ptr<GlTarget> tile_;
  std::unique_ptr<GlTarget> scratch_;  // a blur pass at its source's size, before it is scaled up
  std::map<std::uint64_t, Stored> targets_;
  int maxTargetSize_ = 0;
  int tiles_ = 0;
  bool installed_ = false;
  std::vector<std::string> warned_;
};

}  // namespace engine
