/*
 * Draws cameras, canvases and image effects into render textures through GL, and reads the pixels
 * back. Each texture drawn into has a Stored record holding either one framebuffer or, when that
 * cannot be made, RGBA bytes in memory that are drawn tile by tile. DrawCamera, DrawScreenOverlays
 * and Blit get the record from TargetFor, draw into it and note the texture's content revision;
 * Drawn gives a record to readers only while that revision still matches. Create makes the context
 * and everything that needs it, and Install then puts the renderer into the engine's hooks.
 */
#include "engine/render/gl/SceneRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlBatch.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlDrawContext.h"
#include "engine/render/gl/GlEffectPrograms.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTarget.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/UiPass.h"
#include "engine/render/gl/WorldPass.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISystem.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Light runs from uAmbient facing away to 1 facing the light: with uAmbient 0.3 and facing 0.5 the
// factor is 0.3 + 0.7 * 0.5 = 0.65. The normal is normalized again because interpolation shortens
// it. Fragments with alpha below uCutoff are discarded, so they write no depth either.
const char* kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uCutoff;
out vec4 outColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  if (base.a < uCutoff) discard;
  float facing = max(dot(normalize(vNormal), uToLight), 0.0);
  outColor = vec4(base.rgb * uLightColor * (uAmbient + (1.0 - uAmbient) * facing), base.a);
}
)";

const char* kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uMatrix;
out vec4 vColor;
out vec2 vUv;
out vec2 vPlane;
void main() {
  vColor = aColor;
  vUv = aUv;
  vPlane = aPosition.xy;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// uClip is min x, min y, max x, max y, edges included, and is tested against the position before
// uMatrix, so it does not change with the camera or the tile. With uAlphaTexture at 1 the red
// channel is taken as coverage over white, and vColor alone gives the colour.
const char* kUnlitFragment = R"(#version 300 es
precision highp float;
in vec4 vColor;
in vec2 vUv;
in vec2 vPlane;
uniform sampler2D uTexture;
uniform int uAlphaTexture;
uniform vec4 uClip;
out vec4 outColor;
void main() {
  if (vPlane.x < uClip.x || vPlane.y < uClip.y || vPlane.x > uClip.z || vPlane.y > uClip.w) discard;
  vec4 t = texture(uTexture, vUv);
  if (uAlphaTexture == 1) t = vec4(1.0, 1.0, 1.0, t.r);
  outColor = vColor * t;
}
)";

// Each water point is also projected by the depth camera. The divide by w is left to the fragment
// shader, as the quotient would not interpolate linearly.
const char* kWaterVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uDepthViewProjection;
out vec3 vNormal;
out vec4 vDepthClip;  // affine in the world point, so interpolating it is exact
void main() {
  vNormal = uNormalMatrix * aNormal;
  vDepthClip = uDepthViewProjection * (uModel * vec4(aPosition, 1.0));
  gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

// Position only: the depth buffer is all that a depth capture keeps.
const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// How far below the surface, along the depth camera's view, it saw something. That camera's projection
// gives clip w = view depth and clip z = A·depth + B, so a stored depth turns back into a view depth with
// one division; the depth camera need not be the one drawing the water.
const char* kWaterFragment = R"(#version 300 es
precision highp float;
in vec3 vNormal;
in vec4 vDepthClip;
uniform highp sampler2D uDepth;
uniform vec2 uDepthZ;
uniform vec4 uColor;
uniform vec4 uDeepColor;
uniform vec4 uFoamColor;
uniform float uFoamDistance;
uniform float uDepthRange;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
out vec4 outColor;
void main() {
  float below = 1.0e6;  // nothing seen under this point
  vec4 c = vDepthClip;
  if (c.w > 0.0) {
    vec3 ndc = c.xyz / c.w;
    vec2 uv = ndc.xy * 0.5 + 0.5;
    if (all(greaterThanEqual(uv, vec2(0.0))) && all(lessThanEqual(uv, vec2(1.0)))) {
      float stored = texture(uDepth, uv).r;
      if (stored < 1.0) below = uDepthZ.y / (stored * 2.0 - 1.0 - uDepthZ.x) - c.w;
    }
  }
  // Something in front of the water as the depth camera saw it hides what lies below: taken as deep,
  // except close to the waterline, where the foam rings what stands in the water.
  vec4 base = mix(uColor, uDeepColor, below < 0.0 ? 1.0 : clamp(below / uDepthRange, 0.0, 1.0));
  if (uFoamDistance > 0.0) base = mix(base, uFoamColor, 1.0 - smoothstep(0.0, uFoamDistance, abs(below)));
  float facing = max(dot(normalize(vNormal), uToLight), 0.0);
  outColor = vec4(base.rgb * uLightColor * (uAmbient + (1.0 - uAmbient) * facing), base.a);
}
)";

// Maps the tile's part of the view onto the whole clip square: scale about the tile's centre.
Matrix4x4 TileAdjustment(const Rect& view, const Rect& tile) {
  // A view 4096 wide with a tile covering 2048 to 4096: sx is 2 and cx is 0.5, so clip x 0 goes to
  // 2 * 0 - 1 = -1 and clip x 1 goes to 1.
  const float sx = view.width / tile.width, sy = view.height / tile.height;
  const float cx = (tile.x + tile.width * 0.5f - view.x) / view.width * 2.0f - 1.0f;
  const float cy = (tile.y + tile.height * 0.5f - view.y) / view.height * 2.0f - 1.0f;
  // The offsets sit in the column multiplied by w, so they still hold after the perspective
  // divide.
  Matrix4x4 m = Matrix4x4::Identity();
  m(0, 0) = sx;
  m(0, 3) = -sx * cx;
  m(1, 1) = sy;
  m(1, 3) = -sy * cy;
  return m;
}

// Canvases drawn in `mode` (for camera-mode ones, with this camera or any), in sorting order.
std::vector<Canvas*> CanvasesFor(RenderMode mode, const Camera* camera) {
  std::vector<Canvas*> out;
  UISystem* ui = UISystem::Current();
  if (!ui) return out;
  for (Canvas* c : ui->RootCanvases()) {
    if (!c || !c->IsActiveAndEnabled()) continue;
    RenderMode m = c->GetRenderMode();
    // A camera canvas without its camera lies over the screen like an overlay.
    if (m == RenderMode::ScreenSpaceCamera && !c->GetWorldCameraComponent()) m = RenderMode::ScreenSpaceOverlay;
    if (m != mode) continue;
    if (mode == RenderMode::ScreenSpaceCamera && c->GetWorldCameraComponent() != camera) continue;
    if (mode == RenderMode::WorldSpace && camera && !camera->cullingMask.Contains(c->GetGameObject().GetLayer()))
      continue;
    out.push_back(c);
  }
  // Stable, so canvases with equal order keep their RootCanvases order, and the later one is drawn
  // after the earlier.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
  return out;
}

}  // namespace

SceneRenderer::SceneRenderer() = default;

// Builds the renderer or fails with the first error; a font that does not load only costs the
// texts. The context comes first because compiling shaders needs one. The programs stay in locals
// until all have linked: on an early return they are destroyed before r, thus while its context
// still lives.
Result<std::unique_ptr<SceneRenderer>> SceneRenderer::Create(const Options& options) {
  using Out = Result<std::unique_ptr<SceneRenderer>>;
  Result<std::unique_ptr<GlContext>> context = GlContext::Create();
  if (!context) return Out::Failure(context.Error());
  std::unique_ptr<SceneRenderer> r(new SceneRenderer());
  r->context_ = std::move(*context);
  Result<std::unique_ptr<GlProgram>> lit = GlProgram::Build("lit mesh shader", kLitVertex, kLitFragment);
  if (!lit) return Out::Failure(lit.Error());
  Result<std::unique_ptr<GlProgram>> unlit = GlProgram::Build("unlit shader", kUnlitVertex, kUnlitFragment);
  if (!unlit) return Out::Failure(unlit.Error());
  Result<std::unique_ptr<GlProgram>> water = GlProgram::Build("water shader", kWaterVertex, kWaterFragment);
  if (!water) return Out::Failure(water.Error());
  Result<std::unique_ptr<GlProgram>> depthOnly = GlProgram::Build("depth shader", kDepthVertex, kDepthFragment);
  if (!depthOnly) return Out::Failure(depthOnly.Error());
  Result<std::unique_ptr<GlEffectPrograms>> effects = GlEffectPrograms::Build();
  if (!effects) return Out::Failure(effects.Error());
  r->lit_ = std::move(*lit);
  r->unlit_ = std::move(*unlit);
  r->water_ = std::move(*water);
  r->depthOnly_ = std::move(*depthOnly);
  r->effects_ = std::move(*effects);
  r->batch_ = std::make_unique<GlBatch>(*r->unlit_);
  r->meshes_ = std::make_unique<GlMeshCache>();
  r->textures_ = std::make_unique<GlTextureCache>();
  Result<std::unique_ptr<FontAtlas>> font =
      FontAtlas::Load(options.fontPath.empty() ? FontAtlas::kDefaultFontPath : options.fontPath);
  if (font) {
    r->font_ = std::move(*font);
  } else {
    Log::Warning("renderer: {}; texts are not drawn", font.Error());
  }
  r->draw_ = std::make_unique<GlDrawContext>();
  r->draw_->lit = r->lit_.get();
  r->draw_->water = r->water_.get();
  r->draw_->depthOnly = r->depthOnly_.get();
  SceneRenderer* self = r.get();
  // Lets a material find the capture behind its texture. It answers false for null, for other
  // kinds of texture, and for a target that is stale or holds no depth. The bare pointer stays
  // good when the unique_ptr is moved, as the object itself stays where it is.
  r->draw_->depthCaptureOf = [self](const Texture* texture, GlDrawContext::DepthCapture& out) {
    const auto* target = dynamic_cast<const RenderTexture*>(texture);
    Stored* s = self->Drawn(target);
    if (!s || !s->depth) return false;
    out.texture = s->framebuffer->DepthTexture();
    out.viewProjection = s->viewProjection;
    out.depthA = s->depthA;
    out.depthB = s->depthB;
    return true;
  };
  r->draw_->unlit = r->unlit_.get();
  r->draw_->batch = r->batch_.get();
  r->draw_->meshes = r->meshes_.get();
  r->draw_->textures = r->textures_.get();
  r->draw_->font = r->font_.get();
  r->world_ = std::make_unique<WorldPass>(*r->draw_);
  r->ui_ = std::make_unique<UiPass>(*r->draw_);
  r->maxTargetSize_ = r->context_->MaxTargetSize();
  // The option can lower the driver's limit but not raise it: 4096 with an option of 256 gives
  // 256, and 0 leaves 4096.
  if (options.maxTargetSize > 0) r->maxTargetSize_ = std::min(r->maxTargetSize_, options.maxTargetSize);
  return r;
}

SceneRenderer::~SceneRenderer() {
  // Out of the hooks first, so the engine does not call a renderer being torn down.
  Uninstall();
  if (!context_) return;
  // GL deletes act on the current context, which may be another one by now.
  context_->MakeCurrent();
  // GPU objects go while the context still lives.
  targets_.clear();
  tile_.reset();
  scratch_.reset();
  ui_.reset();
  world_.reset();
  font_.reset();
  textures_.reset();
  meshes_.reset();
  batch_.reset();
  unlit_.reset();
  lit_.reset();
  water_.reset();
  depthOnly_.reset();
  effects_.reset();
}

void SceneRenderer::Install() {
  Camera::SetDrawer(this);
  Graphics::SetTargetReader(this);
  Graphics::SetBlitter(this);
  installed_ = true;
}

// Each slot is emptied only if it still holds this renderer, so one installed later keeps its
// place. A second call does nothing, which lets the destructor call it regardless.
void SceneRenderer::Uninstall() {
  if (!installed_) return;
  if (Camera::GetDrawer() == this) Camera::SetDrawer(nullptr);
  if (Graphics::GetTargetReader() == this) Graphics::SetTargetReader(nullptr);
  if (Graphics::GetBlitter() == this) Graphics::SetBlitter(nullptr);
  installed_ = false;
}

const std::string& SceneRenderer::RendererName() const { return context_->RendererName(); }

// Totals since the last reset. tiles_ goes up by one for a whole framebuffer as well as for each
// tile.
SceneRenderer::Counters SceneRenderer::GetCounters() const {
  return {draw_->meshDraws, batch_->DrawCalls(), draw_->culled, tiles_};
}

void SceneRenderer::ResetCounters() {
  draw_->meshDraws = 0;
  draw_->culled = 0;
  batch_->ResetCounters();
  tiles_ = 0;
}

// Finds or makes the storage for a texture, and returns null when its size is not positive or a
// depth target cannot be made. The pointer is for use at once: a later call may erase the record.
SceneRenderer::Stored* SceneRenderer::TargetFor(RenderTexture& texture) {
  // Targets destroyed or released since lose their pictures.
  std::erase_if(targets_, [](const auto& item) {
    const RenderTexture* t = item.second.texture.Get();
    return !t || !t->IsCreated();
  });
  const int w = texture.GetWidth(), h = texture.GetHeight();
  if (w <= 0 || h <= 0) return nullptr;
  const bool depth = texture.GetFormat() == RenderTextureFormat::Depth;
  Stored& s = targets_[texture.GetInstanceID()];
  // Size and kind match and there is storage, so the picture is kept. Otherwise the record is
  // rebuilt below and what it held is lost, hence drawn goes back to false.
  if (s.width == w && s.height == h && s.depth == depth && (s.framebuffer || !s.tiled.empty())) return &s;
  s.texture = Ref<RenderTexture>(&texture);
  s.width = w;
  s.height = h;
  s.framebuffer.reset();
  s.tiled.clear();
  s.drawn = false;
  s.depth = depth;
  if (depth) {
    // Depth is sampled by materials, so it must be one texture: no tiles.
    if (w <= maxTargetSize_ && h <= maxTargetSize_) {
      s.framebuffer = std::make_unique<GlTarget>(w, h, GlTarget::Kind::Depth);
      if (s.framebuffer->Complete()) return &s;
    }
    WarnOnce("depth:" + texture.GetName(), "renderer: the " + std::to_string(w) + " x " + std::to_string(h) +
                                               " depth target '" + texture.GetName() +
                                               "' cannot be made on this driver; it is not drawn");
    targets_.erase(texture.GetInstanceID());
    return nullptr;
  }
  if (w <= maxTargetSize_ && h <= maxTargetSize_) {
    s.framebuffer = std::make_unique<GlTarget>(w, h);
    if (s.framebuffer->Complete()) return &s;
    // An incomplete framebuffer is dropped, since its presence is what tells the other methods not
    // to use tiled.
    s.framebuffer.reset();
  }
  s.tiled.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0);
  // Starts as opaque black, like a new GlTarget: every fourth byte, from index 3, is alpha.
  for (size_t i = 3; i < s.tiled.size(); i += 4) s.tiled[i] = 255;
  return &s;
}

// Runs `draw` over a pixel rectangle of the target, once for a framebuffer or once per tile for a
// picture in memory. The callback gets a matrix to put to the left of its projection, and must
// draw the same scene each time it runs. A null `clear` keeps the colours and resets depth and
// stencil only.
void SceneRenderer::DrawInto(Stored& target, const Rect& pixelRect, const Color* clear,
                             const std::function<void(const Matrix4x4& tile)>& draw) {
  // Rounded to whole pixels and kept inside the target: -10.4 to 99.6 on a target 64 pixels wide
  // becomes 0 to 64.
  const int x0 = std::clamp(static_cast<int>(std::lround(pixelRect.xMin())), 0, target.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(pixelRect.yMin())), 0, target.height);
  const int x1 = std::clamp(static_cast<int>(std::lround(pixelRect.xMax())), 0, target.width);
  const int y1 = std::clamp(static_cast<int>(std::lround(pixelRect.yMax())), 0, target.height);
  if (x1 <= x0 || y1 <= y0) return;
  const Rect view =
      Rect::MinMaxRect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1), static_cast<float>(y1));
  auto begin = [clear](int x, int y, int w, int h) {
    glViewport(x, y, w, h);
    // glClear ignores the viewport, so the scissor box is what keeps the clear inside the
    // rectangle and spares the rest of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    if (clear) {
      glClearColor(clear->r, clear->g, clear->b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
      glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
  };
  if (target.framebuffer) {
    target.framebuffer->Bind();
    begin(x0, y0, x1 - x0, y1 - y0);
    draw(Matrix4x4::Identity());
    glDisable(GL_SCISSOR_TEST);
    target.drawn = true;
    ++tiles_;
    return;
  }
  // In pieces: each tile starts from what the target holds, is drawn, and goes back to memory.
  const int size = maxTargetSize_;
  // One tile is kept for later calls and made again only when its size changes.
  if (!tile_ || tile_->Width() != size) {
    tile_ = std::make_unique<GlTarget>(size, size);
    if (!tile_->Complete()) {
      Log::Error("renderer: cannot make a {} px tile; the {} x {} target is not drawn", size, target.width,
                 target.height);
      tile_.reset();
      return;
    }
  }
  std::vector<std::uint8_t> block;
  for (int ty = y0; ty < y1; ty += size) {
    for (int tx = x0; tx < x1; tx += size) {
      // Edge tiles are cut short: 5000 pixels with a limit of 2048 give widths 2048, 2048 and 904.
      const int tw = std::min(size, x1 - tx), th = std::min(size, y1 - ty);
      block.resize(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4u);
      const size_t rowBytes = static_cast<size_t>(tw) * 4u;
      auto at = [&](int row) {
        // Byte offset of a tile row in the whole picture: width 5000, tx 2048, ty 0 and row 1 give
        // (5000 + 2048) * 4 = 28192.
        return (static_cast<size_t>(ty + row) * static_cast<size_t>(target.width) + static_cast<size_t>(tx)) * 4u;
      };
      for (int row = 0; row < th; ++row)
        std::copy_n(target.tiled.begin() + static_cast<long>(at(row)), rowBytes,
                    block.begin() + static_cast<long>(static_cast<size_t>(row) * rowBytes));
      // The old pixels go up first because the drawing may blend with them or leave them showing;
      // with a clear colour they are overwritten.
      tile_->WriteRgba(0, 0, tw, th, block.data());
      tile_->Bind();
      begin(0, 0, tw, th);
      draw(TileAdjustment(
          view, Rect(static_cast<float>(tx), static_cast<float>(ty), static_cast<float>(tw), static_cast<float>(th))));
      glDisable(GL_SCISSOR_TEST);
      tile_->ReadRgba(0, 0, tw, th, block.data());
      for (int row = 0; row < th; ++row)
        std::copy_n(block.begin() + static_cast<long>(static_cast<size_t>(row) * rowBytes), rowBytes,
                    target.tiled.begin() + static_cast<long>(at(row)));
      ++tiles_;
    }
  }
  target.drawn = true;
}

// Canvas units run from 0 to the screen size, whatever the target's size in pixels. Without a UI
// system 1080 x 1920 stands in, and a side below 1 is raised to 1 so the projection does not
// divide by zero.
Matrix4x4 SceneRenderer::UiProjection() const {
  UISystem* ui = UISystem::Current();
  const Vector2 size = ui ? ui->GetScreenSize() : Vector2{1080.0f, 1920.0f};
  return Matrix4x4::Ortho(0.0f, std::max(1.0f, size.x), 0.0f, std::max(1.0f, size.y), -10000.0f, 10000.0f);
}

void SceneRenderer::DrawCamera(Camera& camera, RenderTexture& destination, const Rect& pixelRect) {
  // Collect deletes GL objects, so the context has to be current before it.
  context_->MakeCurrent();
  meshes_->Collect();
  textures_->Collect();
  Stored* target = TargetFor(destination);
  if (!target) return;
  const Matrix4x4 viewProjection = camera.GetProjectionMatrix() * camera.GetWorldToCameraMatrix();
  // A depth target takes the world alone, without canvases. Passing a colour asks for the full
  // clear, though there is no colour buffer for it to land in.
  if (target->depth) {
    const Color none = Color::black;
    DrawInto(*target, pixelRect, &none,
             [&](const Matrix4x4& tile) { world_->Draw(camera, tile * viewProjection, true); });
    const Matrix4x4 projection = camera.GetProjectionMatrix();
    // Kept with the picture because a material may read the capture later, while another camera
    // draws.
    target->viewProjection = viewProjection;
    target->depthA = projection(2, 2);
    target->depthB = projection(2, 3);
    target->revision = destination.GetContentRevision();
    return;
  }
  const Matrix4x4 ui = UiProjection();
  const std::vector<Canvas*> inWorld = CanvasesFor(RenderMode::WorldSpace, &camera);
  const std::vector<Canvas*> onCamera = CanvasesFor(RenderMode::ScreenSpaceCamera, &camera);
  const Color background = camera.backgroundColor;
  DrawInto(*target, pixelRect, &background, [&](const Matrix4x4& tile) {
    // The world comes first, then its canvases with the same matrix, then this camera's own
    // canvases in screen units. The tile matrix is the leftmost factor because it works on clip
    // coordinates.
    world_->Draw(camera, tile * viewProjection);
    for (Canvas* c : inWorld) ui_->DrawCanvas(*c, tile * viewProjection);
    for (Canvas* c : onCamera) ui_->DrawCanvas(*c, tile * ui);
  });
  // Marks the picture as matching the texture's present content; once the texture's revision moves
  // on, Fresh turns false.
  target->revision = destination.GetContentRevision();
}

void SceneRenderer::DrawScreenOverlays(RenderTexture& screen) {
  const std::vector<Canvas*> overlays = CanvasesFor(RenderMode::ScreenSpaceOverlay, nullptr);
  if (overlays.empty()) return;
  context_->MakeCurrent();
  Stored* target = TargetFor(screen);
  if (!target) return;
  const Matrix4x4 ui = UiProjection();
  const Rect whole(0.0f, 0.0f, static_cast<float>(target->width), static_cast<float>(target->height));
  // Over a screen whose pixels are stale (written since as state only) the picture starts from its content colour.
  if (!Fresh(*target, screen)) Fill(*target, screen.GetContentColor());
  // The null clear keeps the camera pictures underneath.
  DrawInto(*target, whole, nullptr, [&](const Matrix4x4& tile) {
    for (Canvas* c : overlays) ui_->DrawCanvas(*c, tile * ui);
  });
  target->revision = screen.GetContentRevision();
}

// Writes w * h * 3 bytes to `out`, rows tightly packed, bottom row first. False means nothing was
// written: there is no current picture, or the block is empty or reaches outside it.
bool SceneRenderer::ReadRgb(const RenderTexture& target, int x, int y, int w, int h, std::uint8_t* out) {
  Stored* drawn = Drawn(&target);
  if (!drawn) return false;
  Stored& s = *drawn;
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > s.width || y + h > s.height) return false;
  if (s.depth) {
    const std::vector<std::uint8_t> packed = PackedDepth(s, x, y, w, h);
    for (size_t i = 0; i < static_cast<size_t>(w) * static_cast<size_t>(h); ++i) {
      // The highest byte is the depth to 1/256: enough for a picture.
      out[i * 3] = out[i * 3 + 1] = out[i * 3 + 2] = packed[i * 4];
    }
    return true;
  }
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* rows = nullptr;
  size_t stride = 0;
  if (s.framebuffer) {
    context_->MakeCurrent();
    rgba.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u);
    s.framebuffer->ReadRgba(x, y, w, h, rgba.data());
    rows = rgba.data();
    stride = static_cast<size_t>(w) * 4u;
  } else {
    // Points straight into the stored picture, so rows are a full picture width apart: width 5000,
    // x 10 and y 2 start at byte (10000 + 10) * 4 = 40040.
    rows = s.tiled.data() + (static_cast<size_t>(y) * static_cast<size_t>(s.width) + static_cast<size_t>(x)) * 4u;
    stride = static_cast<size_t>(s.width) * 4u;
  }
  for (int row = 0; row < h; ++row) {
    const std::uint8_t* from = rows + static_cast<size_t>(row) * stride;
    std::uint8_t* to = out + static_cast<size_t>(row) * static_cast<size_t>(w) * 3u;
    for (int i = 0; i < w; ++i) {
      to[i * 3] = from[i * 4];
      to[i * 3 + 1] = from[i * 4 + 1];
      to[i * 3 + 2] = from[i * 4 + 2];
    }
  }
  return true;
}

bool SceneRenderer::Fresh(const Stored& s, const RenderTexture& texture) {
  return s.drawn && s.revision == texture.GetContentRevision();
}

// Unlike TargetFor it makes and erases nothing. Null means there are no pixels that match the
// texture now: it was never drawn, has a new revision, or has changed size.
SceneRenderer::Stored* SceneRenderer::Drawn(const RenderTexture* texture) {
  if (!texture || !texture->IsCreated()) return nullptr;
  auto found = targets_.find(texture->GetInstanceID());
  if (found == targets_.end() || !Fresh(found->second, *texture)) return nullptr;
  if (found->second.width != texture->GetWidth() || found->second.height != texture->GetHeight()) return nullptr;
  return &found->second;
}

void SceneRenderer::WarnOnce(const std::string& key, const std::string& text) {
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::Warning("{}", text);
}

void SceneRenderer::Fill(Stored& target, const Color& color) {
  if (target.framebuffer) {
    target.framebuffer->Bind();
    // A scissor box left on would limit the clear to part of the target.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, target.width, target.height);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.0f);
    glClearColor(color.r, color.g, color.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  } else {
    const Color32 c = Color32::FromColor(color);
    for (size_t i = 0; i + 3 < target.tiled.size(); i += 4) {
      target.tiled[i] = c.r;
      target.tiled[i + 1] = c.g;
      target.tiled[i + 2] = c.b;
      target.tiled[i + 3] = 255;
    }
  }
  target.drawn = true;
}

// Scales by nearest pixel in memory, for pairs where at least one side has no framebuffer. Both
// must be colour targets; Blit deals with depth before calling it.
void SceneRenderer::CopyOnCpu(const Stored& from, Stored& to) {
  std::vector<std::uint8_t> source;
  if (from.framebuffer) {
    source.resize(static_cast<size_t>(from.width) * static_cast<size_t>(from.height) * 4u);
    from.framebuffer->ReadRgba(0, 0, from.width, from.height, source.data());
  }
  const std::vector<std::uint8_t>& pixels = from.framebuffer ? source : from.tiled;
  std::vector<std::uint8_t> scaled(static_cast<size_t>(to.width) * static_cast<size_t>(to.height) * 4u);
  for (int y = 0; y < to.height; ++y) {
    // Rounds down: from height 4 to 8, y 5 reads row 5 * 4 / 8 = 2. The row stays below
    // from.height because y stays below to.height, and the 64-bit product does not overflow.
    const int sy = static_cast<int>((static_cast<long long>(y) * from.height) / to.height);
    for (int x = 0; x < to.width; ++x) {
      const int sx = static_cast<int>((static_cast<long long>(x) * from.width) / to.width);
      const size_t s = (static_cast<size_t>(sy) * static_cast<size_t>(from.width) + static_cast<size_t>(sx)) * 4u;
      const size_t d = (static_cast<size_t>(y) * static_cast<size_t>(to.width) + static_cast<size_t>(x)) * 4u;
      std::copy_n(pixels.begin() + static_cast<long>(s), 4, scaled.begin() + static_cast<long>(d));
    }
  }
  if (to.framebuffer) {
    to.framebuffer->WriteRgba(0, 0, to.width, to.height, scaled.data());
  } else {
    to.tiled = std::move(scaled);
  }
  to.drawn = true;
}

// Copies source to destination, through a material's pass where one is given. The cases in order:
// a depth destination, no usable source (a plain fill), both on the GPU (a draw), and either one
// in memory (a CPU copy).
void SceneRenderer::Blit(const RenderTexture* source, RenderTexture& destination, const Material* material, int pass) {
  context_->MakeCurrent();
  Stored* to = TargetFor(destination);
  if (!to) return;
  // Looked up after TargetFor, which may erase records. A blit into itself gets no source, since
  // sampling a texture while drawing into it is undefined in GL.
  Stored* from = source == &destination ? nullptr : Drawn(source);
  if (to->depth) {
    // A depth camera's effect chain hands its capture on: depth copies across unchanged.
    if (from && from->depth && from->width == to->width && from->height == to->height) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer->Framebuffer());
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->framebuffer->Framebuffer());
      glDisable(GL_SCISSOR_TEST);
      glDepthMask(GL_TRUE);
      glBlitFramebuffer(0, 0, from->width, from->height, 0, 0, to->width, to->height, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
      // The depth values cannot be turned back into distances without the camera that made them,
      // so its matrix and terms travel along.
      to->viewProjection = from->viewProjection;
      to->depthA = from->depthA;
      to->depthB = from->depthB;
      to->drawn = true;
      to->revision = destination.GetContentRevision();
    } else {
      WarnOnce("blit-depth", "renderer: only a depth capture of the same size is copied into the depth target '" +
                                 destination.GetName() + "'");
    }
    return;
  }
  if (source == &destination) {
    WarnOnce("blit-self", "renderer: a blit from '" + destination.GetName() + "' into itself is not drawn");
  }
  if (material && !GlEffectPrograms::Draws(material)) {
    const std::string name = material->GetShader() ? material->GetShader()->GetName() : material->GetName();
    WarnOnce("shader:" + name, "renderer: shader '" + name + "' is not drawn by this renderer; its pass copies");
  }
  if (!from || from->depth) {
    // Nothing drawn there: the source's content is its colour (black when it was never created).
    Fill(*to, source && source->IsCreated() ? source->GetContentColor() : Color::black);
  } else if (from->framebuffer && to->framebuffer) {
    unsigned texture = from->framebuffer->ColorTexture();
    const int sourceW = from->width, sourceH = from->height;
    // For a 256 x 256 source and a 512 x 512 target, the pass runs at 256 x 256 in scratch_, then
    // the copy scales it to 512. If scratch_ is incomplete, the pass is drawn straight into the
    // target.
    if (material && GlEffectPrograms::Draws(material) && to->width > from->width && to->height > from->height) {
      // Into a larger target a blur is drawn at its source's size and then scaled up: the taps lie whole
      // texels apart, and bilinear scaling commutes with such shifts, so the picture is the same for a
      // fraction of the fetches (the camera blur's last pass is four times the size of its source).
      if (!scratch_ || scratch_->Width() != from->width || scratch_->Height() != from->height) {
        scratch_ = std::make_unique<GlTarget>(from->width, from->height);
      }
      if (scratch_->Complete()) {
        scratch_->Bind();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, from->width, from->height);
        effects_->Draw(texture, sourceW, sourceH, material, pass);
        texture = scratch_->ColorTexture();
        material = nullptr;  // what is left is the scaling copy
      }
    }
    to->framebuffer->Bind();
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, to->width, to->height);
    effects_->Draw(texture, sourceW, sourceH, material, pass);
    to->drawn = true;
  } else {
    if (material) {
      WarnOnce("blit-tiled", "renderer: effect passes over targets beyond the driver's limit are plain copies");
    }
    CopyOnCpu(*from, *to);
  }
  // The target now counts as fresh, so the next pass in a chain can read it through Drawn.
  to->revision = destination.GetContentRevision();
}

// Reads depth back through a colour target, because core ES 3.0 does not read depth with
// glReadPixels. The temporary target has the capture's full size, so x and y mean the same pixels
// in both.
std::vector<std::uint8_t> SceneRenderer::PackedDepth(const Stored& target, int x, int y, int w, int h) {
  GlTarget packed(target.width, target.height);
  // Filled with 255, so that when the target cannot be made ReadDepth gives 1.0, the far end.
  std::vector<std::uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 255);
  if (!packed.Complete()) return rgba;
  packed.Bind();
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, target.width, target.height);
  effects_->PackDepth(target.framebuffer->DepthTexture());
  packed.ReadRgba(x, y, w, h, rgba.data());
  return rgba;
}

// An empty result means there is no current depth capture. Otherwise it holds one value per pixel,
// row by row from the bottom.
std::vector<float> SceneRenderer::ReadDepth(const RenderTexture& target) {
  std::vector<float> depth;
  Stored* s = Drawn(&target);
  if (!s || !s->depth) return depth;
  context_->MakeCurrent();
  const std::vector<std::uint8_t> packed = PackedDepth(*s, 0, 0, s->width, s->height);
  depth.resize(static_cast<size_t>(s->width) * static_cast<size_t>(s->height));
  for (size_t i = 0; i < depth.size(); ++i) {
    // The first byte is the highest. 16777215 is 2^24 - 1, so bytes 255, 255, 255 give 1.0, and
    // 128, 0, 0 give 8388608 / 16777215, about 0.5.
    const std::uint32_t v = (std::uint32_t{packed[i * 4]} << 16) | (std::uint32_t{packed[i * 4 + 1]} << 8) |
                            std::uint32_t{packed[i * 4 + 2]};
    depth[i] = static_cast<float>(v) / 16777215.0f;
  }
  return depth;
}

}  // namespace engine
