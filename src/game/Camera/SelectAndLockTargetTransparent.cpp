// The target-lock hub's occluder fading: a prop entering the camera's
// occluder volume wears see-through copies of its materials until it leaves.

#include "Camera/MaterialPool.h"
#include "Camera/SelectAndLockTarget.h"
#include "Camera/TransparentObject.h"
#include "_Global/GlobalVariables.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"

namespace game {
namespace {

// Props on this layer fade every material slot; others only their first.
constexpr int kAllSlotsLayer = 15;

std::shared_ptr<engine::Material> FadedCopy(MaterialPool& pool, const std::shared_ptr<engine::Material>& old) {
  return pool.GetNewTransparentMaterial(old ? old->GetMainTexture() : nullptr);
}

}  // namespace

void SelectAndLockTarget::EnterTransparent(engine::Collider& other) {
  engine::GameObject& object = other.GetGameObject();
  if (object.GetTag() != GlobalVariables::Tag_Object_Transparent) return;
  TransparentObject* prop = object.GetComponent<TransparentObject>();
  if (!prop || object_casted_dict.count(prop->unique_key) != 0) return;
  engine::Renderer* renderer = prop->selfRenderer.Get();
  MaterialPool* pool = materialPool.Get();
  if (!renderer || !pool) return;

  ObjectToTransparent record;
  record.renderer = renderer;
  record.old_materials = renderer->GetSharedMaterials();
  std::vector<std::shared_ptr<engine::Material>> faded = record.old_materials;
  if (faded.empty()) faded.resize(1);  // a renderer without materials gets one faded slot
  const size_t slots = object.GetLayer() == kAllSlotsLayer ? faded.size() : 1;
  for (size_t i = 0; i < slots; ++i) {
    std::shared_ptr<engine::Material> copy = FadedCopy(*pool, faded[i]);
    if (!copy) return;  // no template: the prop keeps its look, and no record is kept
    faded[i] = std::move(copy);
  }
  renderer->SetSharedMaterials(std::move(faded));
  object_casted_dict.emplace(prop->unique_key, std::move(record));
}

void SelectAndLockTarget::ExitTransparent(engine::Collider& other) {
  TransparentObject* prop = other.GetGameObject().GetComponent<TransparentObject>();
  if (!prop) return;
  const auto found = object_casted_dict.find(prop->unique_key);
  if (found == object_casted_dict.end()) return;
  // Putting the old array back drops the renderer's hold on the copies; the
  // record goes with them, so nothing keeps a faded material alive.
  if (engine::Renderer* renderer = found->second.renderer.Get())
    renderer->SetSharedMaterials(std::move(found->second.old_materials));
  object_casted_dict.erase(found);
}

}  // namespace game
