/*
 * Draws what one camera sees of the world, or only its depth. Draw gathers the active renderers on
 * the camera's layers, drops meshes outside the view, sorts the rest and draws solid meshes before
 * see-through ones. Particles, trails and lines follow as camera-facing quads through the shared
 * batch, and a depth-only pass stops before them. The light is worked out once for each Draw and
 * kept in members, which DrawWater reads when a water surface has a depth capture to work with.
 * DrawWater switches programs, so Draw puts the lit one back after it.
 */
#include "engine/render/gl/WorldPass.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Shader.h"
#include "engine/render/MeshAsset.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GlBatch.h"
#include "engine/render/gl/GlDrawContext.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextureCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// One mesh draw, with what the sort needs. The mesh and material pointers own nothing, so what
// they point to must stay alive and in place until Draw has finished its loops.
struct MeshItem {
  const GlMesh* mesh = nullptr;
  Matrix4x4 model;
  const Material* material = nullptr;
  int queue = 2000;
  int sortingOrder = 0;
  float distance = 0.0f;
  bool transparent = false;
};

// An explicit queue of 0 or more wins over the keywords. Blending is tested before alpha testing,
// so a material with both keywords counts as see-through. Cut-outs get 2450, below the 2500 at
// which Draw begins to blend.
int QueueOf(const Material* m) {
  if (!m) return 2000;
  if (m->renderQueue >= 0) return m->renderQueue;
  if (m->IsKeywordEnabled("_ALPHABLEND_ON")) return 3000;
  if (m->IsKeywordEnabled("_ALPHATEST_ON")) return 2450;
  return 2000;
}

// True when every corner of the box lies outside one clip plane.
bool OutsideView(const Bounds& b, const Matrix4x4& viewProjection) {
  // One count of corners for each clip plane. The box is rejected only if all eight are beyond the
  // same plane, so a box near a corner of the view may pass without being visible, but one that
  // reaches into the view is kept.
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the minimum or maximum on each axis: i = 5 takes max x, min y, max z.
    const Vector3 p(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
    const Vector4 c = viewProjection * Vector4(p.x, p.y, p.z, 1.0f);
    // Compared with w instead of divided by it, so corners behind the eye, where w is negative,
    // need no special case.
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

BatchVertex Vertex(const Vector3& p, const Color& c, float u, float v) {
  return {p.x, p.y, p.z, c.r, c.g, c.b, c.a, u, v};
}

// A strip through the points, facing the camera; width and colour by t along it (0 at the first point).
template <class WidthAt, class ColorAt>
void Strip(GlBatch& batch, const std::vector<Vector3>& points, const Vector3& eye, WidthAt width, ColorAt color) {
  // A single point has no direction, and n - 1 would make t divide by zero.
  if (points.size() < 2) return;
  const size_t n = points.size();
  std::vector<Vector3> sides(n);
  for (size_t i = 0; i < n; ++i) {
    // The direction at a point runs from its predecessor to its successor; the two ends use their
    // one neighbour.
    const Vector3 along = points[std::min(i + 1, n - 1)] - points[i > 0 ? i - 1 : 0];
    // Perpendicular to both the path and the line of sight, which turns the strip's flat side to
    // the eye.
    Vector3 side = Vector3::Cross(along, eye - points[i]);
    // The cross product vanishes when points coincide or the path runs straight at the eye; up
    // stands in, as a zero vector has no direction to normalise.
    side = side.SqrMagnitude() > 1e-12f ? side.Normalized() : Vector3::up;
    // Counted by points and not by length: the third of five is at 0.5 however they are spaced.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    sides[i] = side * (width(t) * 0.5f);
  }
  for (size_t i = 0; i + 1 < n; ++i) {
    const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
    const Color c0 = color(t0), c1 = color(t1);
    // Neighbouring quads use the same side vector at the point they share, so the strip has no
    // gaps at bends.
    batch.Quad(Vertex(points[i] - sides[i], c0, t0, 0), Vertex(points[i + 1] - sides[i + 1], c1, t1, 0),
               Vertex(points[i + 1] + sides[i + 1], c1, t1, 1), Vertex(points[i] + sides[i], c0, t0, 1));
  }
}

// A fixed spread for particle i: the state keeps only counts and ages, so places follow from them.
Vector3 ParticleDirection(size_t i) {
  const float a = static_cast<float>(i) * 2.39996323f;  // golden angle: evenly around the axis
  // The remainder scatters the radius without random state: i = 1 gives 62 and a radius of about
  // 0.28. The root spreads the particles evenly over the disc, and with y at 1 they stay within
  // about 19 degrees of the local up axis.
  const float r = 0.35f * std::sqrt(static_cast<float>((i * 7919u) % 97u) / 97.0f);
  return Vector3(std::cos(a) * r, 1.0f, std::sin(a) * r).Normalized();
}

bool IsWater(const Material* m) {
  return m && m->GetShader() && m->GetShader()->GetName() == MaterialAsset::kWaterShader;
}

Color ColorOr(const Material& m, const char* name, const Color& fallback) {
  return m.HasProperty(name) ? m.GetColor(name) : fallback;
}

Color MaterialColor(const Renderer* r) {
  const std::shared_ptr<Material> m = r ? r->GetSharedMaterial() : nullptr;
  return m ? m->GetMainColor() : Color::white;
}

}  // namespace

// Expects the blend and depth state Draw has set. It leaves the water program in use, so the
// caller must bind its own again before setting more uniforms.
void WorldPass::DrawWater(const GlMesh& mesh, const Matrix4x4& model, const Material& m, const Matrix4x4& mvp,
                          const float* normal, const GlDrawContext::DepthCapture& below) {
  const GlProgram& water = *context_.water;
  water.Use();
  glUniformMatrix4fv(water.Uniform("uMvp"), 1, GL_FALSE, mvp.Data());
  glUniformMatrix4fv(water.Uniform("uModel"), 1, GL_FALSE, model.Data());
  glUniformMatrix3fv(water.Uniform("uNormalMatrix"), 1, GL_FALSE, normal);
  // These describe the camera that drew the capture, which need not be the one drawing now; the
  // captured depths only make sense with that camera's projection.
  glUniformMatrix4fv(water.Uniform("uDepthViewProjection"), 1, GL_FALSE, below.viewProjection.Data());
  glUniform2f(water.Uniform("uDepthZ"), below.depthA, below.depthB);
  // The material's main colour serves as the shallow one; the properties below have defaults, so a
  // material may omit them.
  const Color shallow = m.GetMainColor();
  const Color deep = ColorOr(m, "_DeepColor", Color(0.02f, 0.12f, 0.3f, 0.95f));
  const Color foam = ColorOr(m, "_FoamColor", Color::white);
  glUniform4f(water.Uniform("uColor"), shallow.r, shallow.g, shallow.b, shallow.a);
  glUniform4f(water.Uniform("uDeepColor"), deep.r, deep.g, deep.b, deep.a);
  glUniform4f(water.Uniform("uFoamColor"), foam.r, foam.g, foam.b, foam.a);
  glUniform1f(water.Uniform("uFoamDistance"), m.HasProperty("_FoamDistance") ? m.GetFloat("_FoamDistance") : 0.5f);
  // Kept above zero, so a material set to 0 or less still has a usable range.
  glUniform1f(water.Uniform("uDepthRange"),
              std::max(0.01f, m.HasProperty("_DepthRange") ? m.GetFloat("_DepthRange") : 4.0f));
  glUniform3f(water.Uniform("uToLight"), toLight_.x, toLight_.y, toLight_.z);
  glUniform3f(water.Uniform("uLightColor"), lightColor_.r, lightColor_.g, lightColor_.b);
  glUniform1f(water.Uniform("uAmbient"), ambient_);
  // The capture goes to unit 1, beside the main texture that Draw bound to unit 0. Unit 0 is then
  // made active again so that later binds land there.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, below.texture);
  glUniform1i(water.Uniform("uDepth"), 1);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void WorldPass::Draw(const Camera& camera, const Matrix4x4& viewProjection, bool depthOnly) {
  const Vector3 eye = camera.GetTransform().GetPosition();
  const Vector3 camForward = camera.GetTransform().Forward();
  std::vector<MeshItem> items;
  std::vector<Renderer*> renderers = FindObjectsOfType<Renderer>();
  std::vector<TrailRenderer*> trails;
  std::vector<LineRenderer*> lines;
  for (Renderer* r : renderers) {
    if (!r->IsActiveAndEnabled() || !camera.cullingMask.Contains(r->GetGameObject().GetLayer())) continue;
    // Trails and lines are set aside before the view test, so they are neither culled nor counted
    // as culled.
    if (auto* trail = dynamic_cast<TrailRenderer*>(r)) {
      trails.push_back(trail);
      continue;
    }
    if (auto* line = dynamic_cast<LineRenderer*>(r)) {
      lines.push_back(line);
      continue;
    }
    MeshItem item;
    const Bounds world = r->GetBounds();
    if (dynamic_cast<SkinnedMeshRenderer*>(r)) {
      // The pose is not skinned here: the box the bones keep it in stands for it.
      item.mesh = &context_.meshes->UnitBox();
      // The bounds are already in world space, so the box takes their centre and size and not the
      // object's own transform.
      item.model = Matrix4x4::TRS(world.center, Quaternion::identity, world.size());
    } else if (dynamic_cast<MeshRenderer*>(r)) {
      const MeshFilter* filter = r->GetGameObject().GetComponent<MeshFilter>();
      const MeshAsset* asset = filter ? filter->GetSharedMesh() : nullptr;
      // A renderer without a mesh, or with one that has no indices, shows its local bounds as a
      // box, which turns and scales with the object.
      if (asset && !asset->Geometry().indices.empty()) {
        item.mesh = &context_.meshes->Get(asset->SharedGeometry());
        item.model = r->GetTransform().LocalToWorldMatrix();
      } else {
        item.mesh = &context_.meshes->UnitBox();
        item.model = r->GetTransform().LocalToWorldMatrix() *
                     Matrix4x4::TRS(r->localBounds.center, Quaternion::identity, r->localBounds.size());
      }
    } else {
      // Other kinds of renderer have no mesh to draw. One beside a particle system still matters
      // below, where its material tints the particles.
      continue;
    }
    if (OutsideView(world, viewProjection)) {
      ++context_.culled;
      continue;
    }
    std::shared_ptr<Material> material = r->GetSharedMaterial();
    item.material = material.get();
    item.queue = QueueOf(item.material);
    // Decided by the queue alone: a material given 2600 blends even without the blending keyword.
    item.transparent = item.queue >= 2500;
    if (depthOnly && item.transparent) continue;  // see-through surfaces leave no depth
    item.sortingOrder = r->sortingOrder;
    // Depth along the view direction, not straight-line distance: something 10 ahead and 5 to the
    // side counts as 10.
    item.distance = Vector3::Dot(world.center - eye, camForward);
    items.push_back(item);
  }
  // Solid meshes go near to far within a queue, so the depth test can reject hidden pixels early.
  // See-through ones go by sorting order and then far to near, as blending needs what lies behind
  // to be drawn already. The sorting order has no say among solid meshes, and ties keep the order
  // in which they were found.
  std::stable_sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
    if (a.transparent != b.transparent) return !a.transparent;
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      return a.distance > b.distance;
    }
    return a.distance < b.distance;
  });

  Vector3 toLight = Vector3(-0.3f, 1.0f, -0.4f).Normalized();
  Color lightColor = Color::white;
  float ambient = 0.35f;
  if (const Light* light = Light::Main()) {
    // Turned round, because the shaders take the direction towards the light and not the one it
    // shines in.
    toLight = (light->GetDirection() * -1.0f).Normalized();
    lightColor = light->color * light->intensity;
    ambient = light->ambient;
  }
  // Kept for DrawWater, which sends the same light to its own program.
  toLight_ = toLight;
  lightColor_ = lightColor;
  ambient_ = ambient;
  const GlProgram& lit = *context_.lit;
  // glUniform calls act on the program in use, so this comes before them.
  lit.Use();
  glUniform3f(lit.Uniform("uToLight"), toLight.x, toLight.y, toLight.z);
  glUniform3f(lit.Uniform("uLightColor"), lightColor.r, lightColor.g, lightColor.b);
  glUniform1f(lit.Uniform("uAmbient"), ambient);
  glUniform1i(lit.Uniform("uTexture"), 0);
  const int mvpAt = lit.Uniform("uMvp"), normalAt = lit.Uniform("uNormalMatrix"), colorAt = lit.Uniform("uColor"),
            cutoffAt = lit.Uniform("uCutoff");
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Both sides of each triangle are drawn, whatever its winding.
  glDisable(GL_CULL_FACE);
  bool blending = false;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  if (depthOnly && context_.depthOnly) {
    // Depth alone: solid meshes through a program that shades nothing, so the driver can test depth early;
    // the cut-out ones below still need their texture's alpha.
    const GlProgram& plain = *context_.depthOnly;
    plain.Use();
    const int plainMvpAt = plain.Uniform("uMvp");
    for (const MeshItem& item : items) {
      if (item.material && item.material->IsKeywordEnabled("_ALPHATEST_ON")) continue;
      const Matrix4x4 mvp = viewProjection * item.model;
      glUniformMatrix4fv(plainMvpAt, 1, GL_FALSE, mvp.Data());
      glBindVertexArray(item.mesh->vao);
      glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
      ++context_.meshDraws;
    }
    // The loop below sets uniforms through the lit program's locations, so that program must be
    // current again.
    lit.Use();
    // What was just drawn is removed, which leaves the cut-out meshes for the loop below. Without
    // a depth-only program this block is skipped and the loop draws them all.
    std::erase_if(items, [](const MeshItem& item) {
      return !item.material || !item.material->IsKeywordEnabled("_ALPHATEST_ON");
    });
  }
  for (const MeshItem& item : items) {
    // The sort puts see-through items last, so this switch happens once at most and never has to
    // be undone within the loop. Depth writes stop so that these surfaces do not hide one another.
    if (item.transparent && !blending) {
      blending = true;
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    const Matrix4x4 mvp = viewProjection * item.model;
    // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched by 2
    // along x has its normals' x halved. The upper 3 by 3 part is passed column by column.
    const Matrix4x4 normal4 = item.model.Inverse().Transpose();
    const float normal[9] = {normal4(0, 0), normal4(1, 0), normal4(2, 0), normal4(0, 1), normal4(1, 1),
                             normal4(2, 1), normal4(0, 2), normal4(1, 2), normal4(2, 2)};
    const Color c = item.material ? item.material->GetMainColor() : Color::white;
    const bool cutout = item.material && item.material->IsKeywordEnabled("_ALPHATEST_ON");
    glUniformMatrix4fv(mvpAt, 1, GL_FALSE, mvp.Data());
    glUniformMatrix3fv(normalAt, 1, GL_FALSE, normal);
    glUniform4f(colorAt, c.r, c.g, c.b, c.a);
    // No alpha lies below -1, so that cutoff rejects nothing for materials that are not cut out.
    glUniform1f(cutoffAt, cutout ? item.material->GetFloat("_Cutoff") : -1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D,
                  item.material ? context_.textures->Get(item.material->GetMainTexture()) : context_.textures->White());
    GlDrawContext::DepthCapture below;
    // The callback is checked for being set before it is called, and it fills in the capture when
    // it returns true. Water without a capture is drawn by the lit program like any other mesh.
    if (!depthOnly && IsWater(item.material) && context_.depthCaptureOf &&
        context_.depthCaptureOf(item.material->GetTexture("_CameraDepthTexture").get(), below)) {
      DrawWater(*item.mesh, item.model, *item.material, mvp, normal, below);
      lit.Use();
    } else {
      glBindVertexArray(item.mesh->vao);
      glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    ++context_.meshDraws;
  }
  // An index buffer binding is part of the bound vertex array, so unbinding keeps later buffer
  // work from altering the last mesh.
  glBindVertexArray(0);
  if (depthOnly) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }

  // Particles, trails and lines: blended over everything, depth-tested, not writing depth.
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  GlBatch& batch = *context_.batch;
  // One state covers all that follows: the positions are in world space, and colour comes from the
  // vertices over a white texture.
  batch.SetState(viewProjection, context_.textures->White(), false, GlBatch::NoClip());
  const Vector3 right = camera.GetTransform().Right(), up = camera.GetTransform().Up();
  for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
    if (!system->IsActiveAndEnabled() || !camera.cullingMask.Contains(system->GetGameObject().GetLayer())) continue;
    const Transform& t = system->GetTransform();
    const Vector3 origin = t.GetPosition();
    // The x scale stands for the whole system's scale, with a floor that keeps particles from
    // shrinking to nothing.
    const float scale = std::max(0.01f, t.GetLossyScale().x);
    const Color color = MaterialColor(system->GetGameObject().GetComponent<Renderer>());
    const std::vector<float>& left = system->GetParticleLifetimesLeft();
    for (size_t i = 0; i < left.size(); ++i) {
      // The floor keeps the fade below from dividing by zero.
      const float life = std::max(1e-3f, system->startLifetime);
      // A particle with more time left than the lifetime now set counts as new. With a lifetime of
      // 2 and 0.5 left the age is 1.5, so it sits 1.5 * scale from the origin with a quarter of
      // its alpha.
      const float age = std::clamp(life - left[i], 0.0f, life);
      const Vector3 centre = origin + t.GetRotation() * ParticleDirection(i) * (age * scale);
      const float half = 0.25f * scale;
      Color c = color;
      c.a *= 1.0f - age / life;  // fades out over its life
      const Vector3 r = right * half, u = up * half;
      batch.Quad(Vertex(centre - r - u, c, 0, 0), Vertex(centre + r - u, c, 1, 0), Vertex(centre + r + u, c, 1, 1),
                 Vertex(centre - r + u, c, 0, 1));
    }
  }
  for (TrailRenderer* trail : trails) {
    // Newest point first, so t runs from the head (start width and colour) to the tail.
    std::vector<Vector3> points = trail->GetPositions();
    std::reverse(points.begin(), points.end());
    const Color tint = MaterialColor(trail);
    Strip(
        batch, points, eye, [trail](float t) { return trail->WidthAt(t); },
        [trail, tint](float t) { return trail->ColorAt(t) * tint; });
  }
  for (LineRenderer* line : lines) {
    std::vector<Vector3> points = line->GetPositions();
    // Points stored in local space are moved to the world here, because Strip compares them with
    // the eye's position.
    if (!line->useWorldSpace) {
      const Matrix4x4& m = line->GetTransform().LocalToWorldMatrix();
      for (Vector3& p : points) p = m.MultiplyPoint3x4(p);
    }
    // Repeating the first point closes the outline; with only two points it would just retrace the
    // one segment.
    if (line->loop && points.size() > 2) points.push_back(points.front());
    const Color tint = MaterialColor(line);
    Strip(
        batch, points, eye, [line](float t) { return line->WidthAt(t); },
        [line, tint](float t) { return line->ColorAt(t) * tint; });
  }
  // The batch has to go out while blending is on and depth writes are off, so the state is
  // restored after it.
  batch.Flush();
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine
