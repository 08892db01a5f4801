/*
 * Converts points between world, viewport and screen space and runs a camera's render pass. The
 * point projections rest on the transform, fieldOfView and GetAspect, and the screen conversions
 * on GetPixelRect, which also supplies the aspect until one is set. The enabled list, drawer and
 * screen size are statics shared by all cameras; OnEnable and OnDisable maintain the list that
 * main and allCameras search. Render goes through pre-cull callbacks, drawing, image effects and
 * post-render callbacks in that order, holding Refs because the code it calls may destroy the
 * camera or its components.
 */
#include "engine/camera/Camera.h"

#include "engine/camera/CameraRigSystem.h"
#include "engine/camera/ICameraDrawer.h"
#include "engine/camera/ICameraRenderCallbacks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/IImageEffect.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cameras;
  return cameras;
}

ICameraDrawer*& Drawer() {
  static ICameraDrawer* drawer = nullptr;
  return drawer;
}

int& ScreenW() {
  static int w = 1920;
  return w;
}
int& ScreenH() {
  static int h = 1080;
  return h;
}

// Keeps the perspective divide finite for points on the camera plane.
float SafeDepth(float z) {
  // The sign survives, so a point just behind the plane still projects as behind; exactly 0 counts
  // as in front.
  constexpr float kMin = 1e-7f;
  if (std::fabs(z) >= kMin) return z;
  return z < 0.0f ? -kMin : kMin;
}

}  // namespace

void Camera::SetDrawer(ICameraDrawer* drawer) { Drawer() = drawer; }
ICameraDrawer* Camera::GetDrawer() { return Drawer(); }

void Camera::OnEnable() {
  // Appending sets the order main searches in: a camera that is disabled and enabled again goes to
  // the back, behind other cameras with the same tag.
  Enabled().emplace_back(this);
  World::Current().GetOrAddSystem<CameraRigSystem>();
}

void Camera::OnDisable() {
  // Refs whose camera is already gone are dropped in the same sweep.
  std::erase_if(Enabled(), [this](const Ref<Camera>& r) { return !r || r.Get() == this; });
}

Camera* Camera::main() {
  for (const auto& ref : Enabled()) {
    Camera* c = ref.Get();
    if (c && c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  for (const auto& ref : Enabled()) {
    if (Camera* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
  }
  return out;
}

void Camera::SetScreenSize(int width, int height) {
  // A minimum of 1 keeps the screen height usable as a divisor. Graphics gets the clamped values,
  // so both hold the same size.
  ScreenW() = std::max(1, width);
  ScreenH() = std::max(1, height);
  Graphics::SetScreenSize(ScreenW(), ScreenH());
}
int Camera::ScreenWidth() { return ScreenW(); }
int Camera::ScreenHeight() { return ScreenH(); }

Rect Camera::GetPixelRect() const {
  const float w = targetTexture ? static_cast<float>(targetTexture->GetWidth()) : static_cast<float>(ScreenW());
  const float h = targetTexture ? static_cast<float>(targetTexture->GetHeight()) : static_cast<float>(ScreenH());
  // Clamping the edges instead of the width cuts off what lies outside the target: x from -0.5 to
  // 0.5 on a 1920-pixel target gives 0 to 960, not a shifted full-width rect.
  const float x0 = Mathf::Clamp01(rect.xMin()) * w;
  const float y0 = Mathf::Clamp01(rect.yMin()) * h;
  const float x1 = Mathf::Clamp01(rect.xMax()) * w;
  const float y1 = Mathf::Clamp01(rect.yMax()) * h;
  return Rect::MinMaxRect(x0, y0, x1, y1);
}

// The cast drops the fraction, so a very thin rect can report 0 pixels; Render raises that to 1
// for its temporary picture.
int Camera::GetPixelWidth() const { return static_cast<int>(GetPixelRect().width); }
int Camera::GetPixelHeight() const { return static_cast<int>(GetPixelRect().height); }

float Camera::GetAspect() const {
  if (aspectSet_) return aspect_;
  const Rect r = GetPixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::SetAspect(float aspect) {
  // Written as a negation so that NaN is rejected along with zero and negative values; the earlier
  // aspect then stays in force.
  if (!(aspect > 0.0f)) return;
  aspect_ = aspect;
  aspectSet_ = true;
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  return Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::one).Inverse();
}

Matrix4x4 Camera::GetProjectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, GetAspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Transform& t = GetTransform();
  // The inverse rotation brings the offset into camera axes, where z is the forward distance. With
  // a 60 degree field of view tanHalf is about 0.577, so a point 10 ahead and 5.77 up has ndcY 1
  // and lands on the top edge, viewport y 1.
  const Vector3 v = Quaternion::Inverse(t.GetRotation()) * (world - t.GetPosition());
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float z = SafeDepth(v.z);
  const float ndcX = v.x / (z * tanHalf * GetAspect());
  const float ndcY = v.y / (z * tanHalf);
  // The z handed back is the true depth, not the guarded divisor, so ViewportToWorldPoint can undo
  // the projection.
  return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const Transform& t = GetTransform();
  const float tanHalf = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  const float z = viewport.z;
  // Undoes WorldToViewportPoint by scaling with depth. At z 0 every viewport point collapses onto
  // the camera position.
  const Vector3 local((viewport.x * 2.0f - 1.0f) * tanHalf * GetAspect() * z, (viewport.y * 2.0f - 1.0f) * tanHalf * z,
                      z);
  return t.GetPosition() + t.GetRotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = GetPixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = GetPixelRect();
  // An empty rect divides by 1, which keeps the result finite.
  const float w = r.width > 0.0f ? r.width : 1.0f;
  const float h = r.height > 0.0f ? r.height : 1.0f;
  return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // Needs a non-zero nearClipPlane: at 0 this point equals the camera position and the ray has no
  // direction.
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  return Ray(onNear, onNear - GetTransform().GetPosition());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::SetReplacementShader(const Shader* shader, std::string tag) {
  replacementShader_ = shader;
  // Without a shader the tag is cleared too, so no stale tag outlives a reset.
  replacementTag_ = shader ? std::move(tag) : std::string();
}

void Camera::Render() {
  const Ref<Camera> self(this);
  std::vector<ICameraRenderCallbacks*> callbacks;
  GetGameObject().GetComponents(callbacks);
  std::vector<Ref<Component>> targets;
  // The callbacks are held as Refs and looked up again before each call, because one callback may
  // destroy another's component. The same list serves OnPostRender, so a component added in
  // between is not called.
  for (auto* c : callbacks) targets.emplace_back(dynamic_cast<Component*>(c));
  for (const auto& ref : targets) {
    auto* c = dynamic_cast<ICameraRenderCallbacks*>(ref.Get());
    if (c && ref->IsActiveAndEnabled()) c->OnPreCull(*this);
  }
  if (!self) return;
  RenderTexture* destination = &Graphics::Screen();
  if (targetTexture)
    destination = targetTexture->IsCreated() || targetTexture->Create() ? targetTexture.get() : nullptr;
  // If the target texture cannot be created nothing is drawn, yet the post-render callbacks still
  // run.
  if (destination) {
    if (HasImageEffects()) {
      // The picture is drawn into a target of its own and the chain writes the destination.
      const int w = std::max(1, GetPixelWidth()), h = std::max(1, GetPixelHeight());
      const std::shared_ptr<RenderTexture> picture = RenderTexture::GetTemporary(w, h, 24, destination->GetFormat());
      picture->SetContentColor(backgroundColor);
      if (ICameraDrawer* drawer = Drawer())
        drawer->DrawCamera(*this, *picture, Rect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
      // The drawer may have destroyed the camera, hence the new check; the temporary picture is
      // released either way.
      if (self) RenderImageEffects(*picture, *destination);
      RenderTexture::ReleaseTemporary(picture);
    } else {
      destination->SetContentColor(backgroundColor);
      if (ICameraDrawer* drawer = Drawer()) drawer->DrawCamera(*this, *destination, GetPixelRect());
    }
  }
  if (!self) return;
  for (const auto& ref : targets) {
    auto* c = dynamic_cast<ICameraRenderCallbacks*>(ref.Get());
    if (c && ref->IsActiveAndEnabled()) c->OnPostRender(*this);
  }
}

bool Camera::HasImageEffects() const {
  std::vector<IImageEffect*> effects;
  GetGameObject().GetComponents(effects);
  for (IImageEffect* e : effects) {
    // The same filter as in RenderImageEffects, so an object whose effects all pass through is
    // drawn straight into the destination.
    if (auto* c = dynamic_cast<Component*>(e); c && c->IsActiveAndEnabled() && !e->PassesThrough()) return true;
  }
  return false;
}

void Camera::RenderImageEffects(RenderTexture& source, RenderTexture& destination) {
  const Ref<Camera> self(this);
  std::vector<IImageEffect*> found;
  GetGameObject().GetComponents(found);
  std::vector<Ref<Component>> effects;
  for (IImageEffect* e : found) {
    if (auto* c = dynamic_cast<Component*>(e); c && c->IsActiveAndEnabled() && !e->PassesThrough())
      effects.emplace_back(c);
  }
  if (effects.empty()) {
    Graphics::Blit(&source, &destination);
    return;
  }
  // Each pass reads what the previous one wrote, and only the last writes the destination. Three
  // effects run source to temporary A, A to temporary B, B to destination.
  RenderTexture* in = &source;
  std::shared_ptr<RenderTexture> inTemporary;
  for (size_t i = 0; i < effects.size(); ++i) {
    std::shared_ptr<RenderTexture> outTemporary;
    RenderTexture* out = &destination;
    if (i + 1 < effects.size()) {
      outTemporary =
          RenderTexture::GetTemporary(source.GetWidth(), source.GetHeight(), source.GetDepth(), source.GetFormat());
      out = outTemporary.get();
    }
    // Read before the effect runs, so an unchanged revision afterwards shows that nothing was
    // written. An effect disabled or destroyed by an earlier one is not called and ends in the
    // same copy, keeping the chain unbroken.
    const unsigned before = out->GetContentRevision();
    Component* c = effects[i].Get();
    auto* effect = c && c->IsActiveAndEnabled() ? dynamic_cast<IImageEffect*>(c) : nullptr;
    if (effect) effect->OnRenderImage(*in, *out);
    if (out->GetContentRevision() == before) {
      // An effect that wrote nothing must not lose the picture: it passes through unchanged.
      if (effect && self && warnedEffects_.insert(c->GetInstanceID()).second) {
        Log::Warning("Camera '{}': image effect on '{}' wrote nothing to its destination; the picture passes through",
                     GetGameObject().GetName(), c->GetGameObject().GetName());
      }
      Graphics::Blit(in, out);
    }
    // The input can go back only now that the pass has read it. Moving outTemporary then keeps the
    // next input alive; after the last pass it is empty, so nothing is left to release.
    if (inTemporary) RenderTexture::ReleaseTemporary(inTemporary);
    in = out;
    inTemporary = std::move(outTemporary);
  }
}

void Camera::Describe(TypeBuilder<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Range(1.0, 179.0)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .AtLeast(0.01)
      .Field("farClipPlane", &Camera::farClipPlane)
      .AtLeast(0.02)
      .Field("rect", &Camera::rect)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      // Set from code: the target texture is shared, the replacement shader and a fixed aspect kept.
      .Clone([](const Camera& from, Camera& to) {
        to.targetTexture = from.targetTexture;
        to.replacementShader_ = from.replacementShader_;
        to.replacementTag_ = from.replacementTag_;
        // The value and its flag must travel together: without the flag the clone would follow its
        // pixel rect and ignore the copied aspect.
        to.aspect_ = from.aspect_;
        to.aspectSet_ = from.aspectSet_;
      });
}

}  // namespace engine
