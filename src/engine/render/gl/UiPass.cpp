/*
 * Paints one canvas by walking its object tree depth first and turning each visible image or text
 * into world-space triangles in the shared batch. DrawCanvas stores the projection in matrix_, and
 * Walk stores the current mask box in clip_ just before it draws a graphic. DrawImage and DrawText
 * hand both to the batch, so they only work inside such a walk. Depth testing is off, so the order
 * of submission alone decides what covers what. Text also goes through the font atlas, which gives
 * both the measurements for layout and the texture for the quads.
 */
#include "engine/render/gl/UiPass.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/GlBatch.h"
#include "engine/render/gl/GlDrawContext.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

// The canvas itself is level 0, so an object at level 257 is skipped along with everything under
// it.
constexpr int kMaxDepth = 256;

// A point in a rect's unit square: (0, 0) is the bottom left corner and (1, 1) the top right.
// Plane::At turns it into a world position.
struct Local {
  float x, y;
};

// A rect of the object's local plane, mapped to the world by its transform.
struct Plane {
  Matrix4x4 toWorld;
  Rect rect;
  // For a rect with x = -50 and width 100, u = 0.25 gives local x = -25 before the transform
  // applies.
  Vector3 At(float u, float v) const {
    return toWorld.MultiplyPoint3x4({rect.x + rect.width * u, rect.y + rect.height * v, 0.0f});
  }
};

BatchVertex Vertex(const Vector3& p, const Color& c, float u = 0.0f, float v = 0.0f) {
  return {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
}

// The point where a ray from `c` (inside the unit square) leaves it.
Local ToEdge(Local c, float angle) {
  const float dx = std::cos(angle), dy = std::sin(angle);
  // The nearest side the ray heads for wins. Nearly zero components are left out: from (0, 0.5) at
  // 90 degrees the cosine is a tiny rounding error, and dividing by it could give a distance of 0
  // and drop the point back on the centre.
  float t = 1e30f;
  if (dx > 1e-6f) t = std::min(t, (1.0f - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1.0f - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  return {c.x + dx * t, c.y + dy * t};
}

// Radial fill as a fan in the unit square; angles in the square's own (aspect-free) space.
std::vector<Local> RadialFan(FillMethod method, int origin, bool clockwise, float amount) {
  Local centre{0.5f, 0.5f};
  float startClockwise = 0.0f, sweep = 360.0f;
  // Wraps the origin into 0..3 so that it can index the four-entry tables below; 5 becomes 1.
  origin &= 3;
  if (method == FillMethod::Radial360) {
    // Degrees counterclockwise from the +x axis, at which a clockwise fill begins.
    const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
    startClockwise = starts[origin];
  } else if (method == FillMethod::Radial180) {
    sweep = 180.0f;
    // The centre sits in the middle of one side. From the bottom (0.5, 0) a clockwise fill starts
    // at 180, pointing left, and passes over the top to 0.
    const Local centres[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
    const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
    centre = centres[origin];
    startClockwise = starts[origin];
  } else {
    sweep = 90.0f;
    // The centre is a corner of the square; from the bottom left a clockwise fill runs from 90
    // down to 0.
    const Local centres[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
    centre = centres[origin];
    startClockwise = starts[origin];
  }
  const float direction = clockwise ? -1.0f : 1.0f;
  // A counterclockwise fill covers the same arc from its other end: a quarter that runs clockwise
  // from 90 to 0 starts at 0 and rises to 90.
  const float start = clockwise ? startClockwise : startClockwise - sweep;
  const float total = sweep * amount;
  // Samples along the sweep, plus the square's corners so the fan keeps them.
  std::vector<float> angles;
  // 64 steps make a full turn and smaller arcs get their share, so half of a 90 degree fill has 8.
  const int steps = std::max(2, static_cast<int>(std::ceil(64.0f * amount * sweep / 360.0f)));
  for (int i = 0; i <= steps; ++i) angles.push_back(total * static_cast<float>(i) / static_cast<float>(steps));
  const Local corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Local& k : corners) {
    // The corner that is the fan's own centre has no direction from it.
    if (std::fabs(k.x - centre.x) < 1e-6f && std::fabs(k.y - centre.y) < 1e-6f) continue;
    float a = std::atan2(k.y - centre.y, k.x - centre.x) * 57.2957795f;
    // How far into the sweep the corner lies. A clockwise full-circle fill from the bottom starts
    // at -90; the bottom left corner is at -135, so it comes 45 degrees along and is kept once the
    // amount passes 0.125.
    float along = (a - start) * direction;
    // fmod keeps the sign of its input, so the second round is what brings -90 to 270.
    along = std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
    if (along > 0.0f && along < total) angles.push_back(along);
  }
  // The corners were appended after the samples, and DrawImage joins neighbouring points into
  // triangles, so they must be in sweep order.
  std::sort(angles.begin(), angles.end());
  std::vector<Local> fan{centre};
  for (float along : angles) fan.push_back(ToEdge(centre, (start + direction * along) * 0.0174532925f));
  return fan;
}

// UTF-8 to code points; a broken sequence reads as U+FFFD.
std::vector<std::uint32_t> Decode(const std::string& text) {
  std::vector<std::uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a sequence.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits: five, four or three for one, two or three extra bytes.
    // C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
    std::uint32_t cp = extra == 0 ? c : c & (0x3Fu >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((d >> 6) != 2) ok = false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only its first byte is consumed, so a valid character right behind
    // it is still read.
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

}  // namespace

void UiPass::DrawCanvas(const Canvas& canvas, const Matrix4x4& matrix) {
  matrix_ = matrix;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colour is weighted by the source alpha, while the target's alpha builds up as coverage instead
  // of being multiplied by itself.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Walk(canvas.GetGameObject(), GlBatch::NoClip(), 0);
  // Pending triangles need the blend state set above, so they go out before it is undone.
  context_.batch->Flush();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

// The clip box is (min x, min y, max x, max y) and is passed by value, so a mask narrows it for
// its own subtree and not for its siblings.
void UiPass::Walk(const GameObject& object, Vector4 clip, int depth) {
  if (!object.ActiveInHierarchy() || depth > kMaxDepth) return;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  const Mask* mask = object.GetComponent<Mask>();
  const bool clips = rect && ((rectMask && rectMask->IsEnabled()) || (mask && mask->IsEnabled()));
  if (clips) {
    // Masks clip to their rect's extent on the canvas plane.
    const auto corners = rect->GetWorldCorners();
    // Starts inside out, so the first corner sets all four sides. A rotated mask ends up clipping
    // to its axis-aligned bounding box.
    Vector4 box{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Vector3& c : corners) {
      box.x = std::min(box.x, c.x);
      box.y = std::min(box.y, c.y);
      box.z = std::max(box.z, c.x);
      box.w = std::max(box.w, c.y);
    }
    // Nested masks intersect: 0..100 and 50..150 leave 50..100. Masks that do not overlap leave a
    // box whose minimum exceeds its maximum.
    clip = {std::max(clip.x, box.x), std::max(clip.y, box.y), std::min(clip.z, box.z), std::min(clip.w, box.w)};
  }
  // A mask with its graphic hidden still clips its children; only its own picture is left out.
  const bool hideOwnGraphic = mask && mask->IsEnabled() && !mask->GetShowMaskGraphic();
  if (const Graphic* graphic = object.GetComponent<Graphic>(); graphic && graphic->IsEnabled() && !hideOwnGraphic) {
    const float alpha = CanvasGroup::EffectiveAlpha(object);
    // Full transparency skips this graphic alone; the children below work out their own alpha.
    if (alpha > 0.0f) {
      clip_ = clip;
      if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, alpha);
      if (const auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, alpha);
    }
  }
  for (const Transform* child : object.GetTransform().Children()) Walk(child->GetGameObject(), clip, depth + 1);
}

void UiPass::DrawImage(const Image& image, float alpha) {
  const RectTransform* rt = image.GetRectTransform();
  if (!rt) return;
  Plane plane{image.GetTransform().LocalToWorldMatrix(), rt->GetRect()};
  const Sprite* sprite = image.GetSprite();
  if (image.GetPreserveAspect() && sprite && sprite->GetPixelSize().x > 0.0f && sprite->GetPixelSize().y > 0.0f &&
      plane.rect.width > 0.0f && plane.rect.height > 0.0f) {
    // The sprite's shape, as large as fits, centred.
    const float aspect = sprite->GetPixelSize().x / sprite->GetPixelSize().y;
    Rect r = plane.rect;
    // A 200 by 100 rect with a square sprite is too wide (2 > 1), so it becomes 100 wide and moves
    // right by 50.
    if (r.width / r.height > aspect) {
      const float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    } else {
      const float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    }
    plane.rect = r;
  }
  Color c = image.GetColor();
  c.a *= alpha;
  GlBatch& batch = *context_.batch;
  // The white texture means that the sprite lends the image its proportions, not its pixels.
  batch.SetState(matrix_, context_.textures->White(), false, clip_);
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  if (image.GetType() == ImageType::Filled) {
    const float amount = std::clamp(image.GetFillAmount(), 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    const FillMethod method = image.GetFillMethod();
    // Origin 1 fills from the right, or from the top when vertical; a quarter fill from the right
    // covers u from 0.75 to 1.
    if (method == FillMethod::Horizontal) {
      if (image.GetFillOrigin() == 1)
        u0 = 1.0f - amount;
      else
        u1 = amount;
    } else if (method == FillMethod::Vertical) {
      if (image.GetFillOrigin() == 1)
        v0 = 1.0f - amount;
      else
        v1 = amount;
    } else {
      const std::vector<Local> fan = RadialFan(method, image.GetFillOrigin(), image.GetFillClockwise(), amount);
      // Point 0 is the centre, and each pair of neighbouring rim points closes one triangle with
      // it.
      for (size_t i = 1; i + 1 < fan.size(); ++i) {
        batch.Triangle(Vertex(plane.At(fan[0].x, fan[0].y), c), Vertex(plane.At(fan[i].x, fan[i].y), c),
                       Vertex(plane.At(fan[i + 1].x, fan[i + 1].y), c));
      }
      return;
    }
  }
  batch.Quad(Vertex(plane.At(u0, v0), c), Vertex(plane.At(u1, v0), c), Vertex(plane.At(u1, v1), c),
             Vertex(plane.At(u0, v1), c));
}

void UiPass::DrawText(const Text& text, float alpha) {
  const RectTransform* rt = text.GetRectTransform();
  if (!rt) return;
  if (!context_.font) {
    // Reported once per pass object, since this is reached for each text in each frame.
    if (!fontMissingReported_) Log::Warning("UI: no font loaded; texts are not drawn");
    fontMissingReported_ = true;
    return;
  }
  FontAtlas& font = *context_.font;
  const Matrix4x4& toWorld = text.GetTransform().LocalToWorldMatrix();
  const Rect rect = rt->GetRect();
  const float size = text.GetFontSize();
  // Glyphs are rasterised at the size they cover on a screen-space canvas.
  const float onScreen = size * std::fabs(text.GetTransform().GetLossyScale().x);
  // Size 20 at scale 2 is rasterised at 40 pixels, and toLocal = 0.5 brings its metrics back to
  // local units. Below 4 pixels, as on a canvas scaled down into the world, the font size itself
  // is used.
  const int pixels = std::clamp(static_cast<int>(std::lround(onScreen >= 4.0f ? onScreen : size)), 1, 256);
  const float toLocal = size / static_cast<float>(pixels);
  const float lineHeight = size * Text::kLineHeightPerFontSize;
  const std::vector<std::uint32_t> codes = Decode(text.GetVisibleText());

  // Lines: hard breaks, then word wrap at the rect's width with the face's own advances.
  std::vector<std::vector<std::uint32_t>> lines(1);
  auto width = [&](const std::vector<std::uint32_t>& line) {
    float w = 0.0f;
    for (std::uint32_t cp : line) w += font.GetGlyph(cp, pixels).advance * toLocal;
    return w;
  };
  float lineWidth = 0.0f;  // of lines.back(), kept as it grows so long texts cost one lookup a glyph
  for (std::uint32_t cp : codes) {
    if (cp == '\n') {
      lines.emplace_back();
      lineWidth = 0.0f;
      continue;
    }
    lines.back().push_back(cp);
    lineWidth += font.GetGlyph(cp, pixels).advance * toLocal;
    // The line is checked after the glyph was added. A lone glyph wider than the rect stays where
    // it is, as moving it down would only leave an empty line.
    if (text.GetWordWrap() && rect.width > 0.0f && lineWidth > rect.width && lines.back().size() > 1) {
      std::vector<std::uint32_t>& line = lines.back();
      auto space = std::find(line.rbegin(), line.rend(), static_cast<std::uint32_t>(' '));
      std::vector<std::uint32_t> rest;
      if (space != line.rend()) {
        // The space at the break is dropped: if "ab cd" overflows at d, the line keeps "ab" and
        // "cd" moves down. Without a space only the last glyph moves.
        const auto at = space.base();  // just after the space
        rest.assign(at, line.end());
        line.erase(at - 1, line.end());
      } else {
        rest.push_back(line.back());
        line.pop_back();
      }
      // Adding a line can reallocate the list, so the reference to the old line must not be used
      // after this.
      lines.push_back(std::move(rest));
      lineWidth = width(lines.back());
    }
  }
  if (text.GetOverflow() != TextOverflow::Overflow) {
    // At least one line stays even in a rect too low for it, and the small tolerance keeps
    // rounding from dropping a line that fits exactly.
    const auto fit = static_cast<size_t>(std::max(1.0f, std::floor(rect.height / lineHeight + 1e-3f)));
    if (lines.size() > fit) lines.resize(fit);
  }
  const int anchor = static_cast<int>(text.GetAlignment());
  // The alignment is read as a 3 by 3 grid, row by row from the top left: 5 is column 2, row 1, so
  // middle right.
  const int column = anchor % 3, row = anchor / 3;
  const float total = lineHeight * static_cast<float>(lines.size());
  float top = rect.yMax();
  if (row == 1) top = rect.yMax() - (rect.height - total) * 0.5f;
  if (row == 2) top = rect.yMin() + total;
  const float ascender = font.Ascender(pixels) * toLocal;
  const float descender = 0.236f * size;  // DejaVu's, close enough for centring a line
  Color c = text.GetColor();
  c.a *= alpha;
  GlBatch& batch = *context_.batch;
  batch.SetState(matrix_, font.Texture(), true, clip_);
  for (size_t k = 0; k < lines.size(); ++k) {
    const float w = width(lines[k]);
    float pen = rect.xMin();
    if (column == 1) pen = rect.xMin() + (rect.width - w) * 0.5f;
    if (column == 2) pen = rect.xMax() - w;
    // Centres the ascender plus descender within the line's height, then steps down by the
    // ascender to the baseline.
    const float baseline =
        top - lineHeight * static_cast<float>(k) - (lineHeight - (ascender + descender)) * 0.5f - ascender;
    for (std::uint32_t cp : lines[k]) {
      const Glyph& g = font.GetGlyph(cp, pixels);
      // A glyph without pixels, such as a space, only moves the pen.
      if (g.width > 0) {
        const float x0 = pen + static_cast<float>(g.left) * toLocal;
        const float y1 = baseline + static_cast<float>(g.top) * toLocal;
        const float x1 = x0 + static_cast<float>(g.width) * toLocal;
        const float y0 = y1 - static_cast<float>(g.height) * toLocal;
        auto at = [&](float x, float y) { return toWorld.MultiplyPoint3x4({x, y, 0.0f}); };
        // v0 belongs to the glyph's top edge, so the bottom corners take v1.
        batch.Quad(Vertex(at(x0, y0), c, g.u0, g.v1), Vertex(at(x1, y0), c, g.u1, g.v1),
                   Vertex(at(x1, y1), c, g.u1, g.v0), Vertex(at(x0, y1), c, g.u0, g.v0));
      }
      pen += g.advance * toLocal;
    }
  }
}

}  // namespace engine
