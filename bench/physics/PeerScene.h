#pragma once
// The peer benchmark's scene built in our engine: a box floor, N capsule
// characters wandering at 5 m/s with gravity -20 (one Move per fixed step,
// a new random heading every 0.5-2 s, back to the centre outside +-30 m) and
// M sphere triggers of radius 3 whose overlapping characters are read every step.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace bench {

enum class OverlapRead { Triggers, Queries };

struct PeerSceneOptions {
  int bodies = 200;
  int areas = 50;
  OverlapRead read = OverlapRead::Triggers;
};

class PeerScene {
 public:
  explicit PeerScene(const PeerSceneOptions& options);
  ~PeerScene();

  // One frame of 0.02 s: exactly one fixed step.
  void Frame();
  engine::World& GetWorld() { return *world_; }

  // Sanity figures.
  int BodiesOnFloor() const;
  double MeanBodyHeight() const;
  uint64_t OverlapTotal() const;
  double AreaSeconds() const;  // time spent reading overlaps
  void ResetAreaTime();

 private:
  std::unique_ptr<engine::World> world_;
  std::vector<engine::GameObject*> bodies_;
  class Reader;
  Reader* reader_ = nullptr;
};

}  // namespace bench
