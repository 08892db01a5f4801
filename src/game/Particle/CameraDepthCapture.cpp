#include "Particle/CameraDepthCapture.h"

#include "engine/camera/Camera.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <algorithm>

namespace game {

engine::Ref<CameraDepthCapture> CameraDepthCapture::current_;

CameraDepthCapture* CameraDepthCapture::Current() {
  if (CameraDepthCapture* c = current_.Get()) return c;
  current_ = engine::FindObjectOfType<CameraDepthCapture>();
  return current_.Get();
}

void CameraDepthCapture::Awake() {
  current_ = this;
  const std::string& name = GetGameObject().GetName();
  layer = engine::LayerMask::NameToLayer("Depth");
  if (layer < 0) {
    engine::Log::Error("CameraDepthCapture on '{}': the project has no layer named 'Depth'; nothing is captured", name);
  }
  // A divisor below 1 would divide by zero or grow the texture past the screen.
  const int divisor = std::max(1, resolutionDownSample);
  const int w = std::max(1, engine::Camera::ScreenWidth() / divisor);
  const int h = std::max(1, engine::Camera::ScreenHeight() / divisor);
  depthTexture = engine::RenderTexture::Make(w, h, 24, engine::RenderTextureFormat::Depth);
  depthTexture->Create();
  for (const auto& ref : registerMaterials) {
    if (engine::MaterialAsset* asset = ref.Get())
      asset->GetSharedMaterial()->SetTexture("_CameraDepthTexture", depthTexture);
  }
  engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
  if (!camera) {
    engine::Log::Warning("CameraDepthCapture on '{}': the object has no Camera; nothing is captured", name);
  } else {
    camera->cullingMask = engine::LayerMask::FromLayer(layer);
    const engine::Shader* replacement = engine::Shader::Find(depthShader);
    if (!replacement) {
      engine::Log::Warning("CameraDepthCapture on '{}': field 'depthShader': no shader named '{}'", name, depthShader);
    }
    camera->SetReplacementShader(replacement, "RenderType");
    camera->targetTexture = depthTexture;
  }
  // Objects set in data join as Add would take them: once each, nulls left out.
  const std::vector<engine::Ref<engine::GameObject>> given = std::move(objects);
  objects.clear();
  layers.clear();
  Add(given);
}

void CameraDepthCapture::OnPreCull(engine::Camera&) {
  // A destroyed object reads as null through its handle: it is dropped here
  // whatever checkNull says, and the rest are drawn in this same frame.
  CleanDeadObjects();
  if (layer < 0) return;
  for (size_t i = 0; i < objects.size(); ++i) {
    engine::GameObject* object = objects[i].Get();
    layers[i] = object->GetLayer();
    object->SetLayer(layer);
  }
  moved_ = true;
}

void CameraDepthCapture::OnPostRender(engine::Camera&) { RestoreLayers(); }

void CameraDepthCapture::RestoreLayers() {
  if (!moved_) return;
  moved_ = false;
  for (size_t i = 0; i < objects.size() && i < layers.size(); ++i) {
    if (engine::GameObject* object = objects[i].Get()) object->SetLayer(layers[i]);
  }
}

void CameraDepthCapture::Add(const std::vector<engine::Ref<engine::GameObject>>& list) {
  for (const auto& ref : list) Add(ref.Get());
}

void CameraDepthCapture::Add(engine::GameObject* object) {
  // Registered twice, an object would save the Depth layer as its own on the
  // second entry and be left on it after the render.
  if (!object || Contains(object)) return;
  objects.emplace_back(object);
  // Its own layer, not a placeholder: restored as it is should it join mid-render.
  layers.push_back(object->GetLayer());
}

void CameraDepthCapture::Remove(engine::GameObject* object) {
  if (!object) return;
  auto it = std::find_if(objects.begin(), objects.end(), [object](const auto& r) { return r.Get() == object; });
  if (it == objects.end()) return;  // nothing of another object's entry is lost
  const auto index = static_cast<size_t>(it - objects.begin());
  // Removed between cull and render end, it goes back to its own layer now.
  if (moved_ && index < layers.size()) object->SetLayer(layers[index]);
  objects.erase(it);
  if (index < layers.size()) layers.erase(layers.begin() + static_cast<std::ptrdiff_t>(index));
}

void CameraDepthCapture::CleanDeadObjects() {
  // Saved layers stay beside their objects, so a clean-up during a render
  // still puts every living object back where it was.
  layers.resize(objects.size(), 0);
  size_t kept = 0;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) continue;
    objects[kept] = objects[i];
    layers[kept] = layers[i];
    ++kept;
  }
  objects.resize(kept);
  layers.resize(kept);
}

bool CameraDepthCapture::Contains(const engine::GameObject* object) const {
  if (!object) return false;
  return std::any_of(objects.begin(), objects.end(), [object](const auto& r) { return r.Get() == object; });
}

void CameraDepthCapture::OnDisable() { RestoreLayers(); }

void CameraDepthCapture::OnDestroy() {
  RestoreLayers();
  if (current_ == this) current_.Reset();
  if (!depthTexture) return;
  for (const auto& ref : registerMaterials) {
    engine::MaterialAsset* asset = ref.Get();
    if (asset && asset->GetSharedMaterial()->GetTexture("_CameraDepthTexture") == depthTexture)
      asset->GetSharedMaterial()->SetTexture("_CameraDepthTexture", nullptr);
  }
  if (engine::Camera* camera = GetGameObject().GetComponent<engine::Camera>();
      camera && camera->targetTexture == depthTexture) {
    // Left pointing at a released target the camera would create it again.
    camera->targetTexture.reset();
    camera->SetEnabled(false);
  }
  if (depthTexture->IsCreated()) depthTexture->Release();
  depthTexture.reset();
}

void CameraDepthCapture::Describe(engine::TypeBuilder<CameraDepthCapture>& type) {
  type.Field("registerMaterials", &CameraDepthCapture::registerMaterials)
      .Field("depthShader", &CameraDepthCapture::depthShader)
      .Field("resolutionDownSample", &CameraDepthCapture::resolutionDownSample)
      .AtLeast(1)
      .Field("objects", &CameraDepthCapture::objects)
      .Field("checkNull", &CameraDepthCapture::checkNull);
}

}  // namespace game
