#pragma once
// The depth-capture camera the scenes register their objects with (the
// player's body while it swims, the main map's water-side objects). Its
// camera sees only the "Depth" layer and renders with the depth shader into
// depthTexture, which the registered materials read as "_CameraDepthTexture".
// A registered object is moved to the "Depth" layer just before that camera
// culls and put back on its own layer once it has rendered, so it is there
// only while the depth camera draws. Destroyed objects are skipped and
// dropped from the list whenever they are met.

#include "engine/camera/ICameraRenderCallbacks.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/RenderTexture.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class CameraDepthCapture final : public engine::Component, public engine::ICameraRenderCallbacks {
 public:
  static void Describe(engine::TypeBuilder<CameraDepthCapture>& type);
  static constexpr const char* kDefaultShader = "hidden/depth_capture";

  // The last one created, or (when that is gone) the first one found in the
  // loaded scenes; null when there is none.
  static CameraDepthCapture* Current();

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPreCull(engine::Camera& camera) override;
  void OnPostRender(engine::Camera& camera) override;

  // Registers each object not registered yet (null ones are skipped), each
  // with a placeholder layer.
  void Add(const std::vector<engine::Ref<engine::GameObject>>& objects);
  void Add(engine::GameObject* object);
  // Unregisters the first occurrence; an object that is not registered
  // changes nothing.
  void Remove(engine::GameObject* object);
  void CleanDeadObjects();
  bool Contains(const engine::GameObject* object) const;

  std::vector<engine::Ref<engine::MaterialAsset>> registerMaterials;
  std::string depthShader = kDefaultShader;  // a shader name
  int resolutionDownSample = 1;
  std::shared_ptr<engine::RenderTexture> depthTexture;
  std::vector<engine::Ref<engine::GameObject>> objects;
  // One saved layer per registered object, refilled before every render.
  std::vector<int> layers;
  int layer = -1;
  // Set when scenes unload; destroyed objects are dropped whether it is set or not.
  bool checkNull = false;

 private:
  // Puts every object moved for this render back on its saved layer.
  void RestoreLayers();
  bool moved_ = false;  // between this camera's cull and the end of its render
  static engine::Ref<CameraDepthCapture> current_;
};

}  // namespace game
