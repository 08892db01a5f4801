#pragma once
// The virtual-camera rig in the frame, after LateUpdate and after the other
// systems (WorldSystem::OnAfterLateUpdate, order 1000): target groups are
// recomputed, every live virtual camera updated once, then every brain
// chooses and blends. Deltas are scaled game time (unscaled for a brain with
// IgnoreTimeScale, and then also for the virtual cameras). At the end of
// the frame every enabled Camera renders (headless: callbacks and clears),
// lowest depth first.

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace engine {

class CameraBrain;
class TargetGroup;
class VirtualCamera;
class World;

class CameraRigSystem : public WorldSystem {
 public:
  explicit CameraRigSystem(World& world) : world_(world) {}

  int Order() const override { return 1000; }
  void Register(VirtualCamera& camera);
  void Register(TargetGroup& group);
  void Register(CameraBrain& brain);

  void OnAfterLateUpdate() override;
  void OnEndOfFrame() override;

  // Live virtual cameras in registration order.
  std::vector<VirtualCamera*> LiveCameras() const;

 private:
  World& world_;
  std::vector<Ref<VirtualCamera>> cameras_;
  std::vector<Ref<TargetGroup>> groups_;
  std::vector<Ref<CameraBrain>> brains_;
};

}  // namespace engine
