#pragma once
// Puts the outside services into the frame: at the very start of each frame
// the attached hub drains its main-thread dispatcher and advances its clock by
// the unscaled frame time. Game code reaches the hub of the current world here.

#include "engine/core/World.h"
#include "engine/core/WorldSystem.h"
#include "engine/services/Services.h"

#include <memory>

namespace engine {

class ServicesSystem final : public WorldSystem {
 public:
  explicit ServicesSystem(World& world) : world_(world) {}
  int Order() const override { return -1000; }  // before input and everything else
  void OnFrameStart() override;

  void Attach(std::shared_ptr<Services> services) { services_ = std::move(services); }
  Services* Hub() const { return services_.get(); }

  // The hub attached to the current world, or null when none is.
  static Services* Get();
  // Attaches `services` to the current world (creating the system).
  static void AttachToCurrentWorld(std::shared_ptr<Services> services);

 private:
  World& world_;
  std::shared_ptr<Services> services_;
};

}  // namespace engine
