/*
 * Builds a world of wandering characters and sphere triggers and advances it by 0.02 s per Frame
 * call. In each fixed step the movers push their character controllers, trigger messages keep a
 * count in each area, and one reader sums either those counts or the results of sphere queries
 * while timing itself. The scene's figures come from that reader and from the bodies. The query
 * path looks up the current world, so this scene's world must be the current one whenever Frame
 * runs; the constructor makes it so once. Fixed seeds give repeated runs the same starting layout
 * and headings.
 */
#include "physics/PeerScene.h"

#include <array>
#include <chrono>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsMessageReceiver.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

namespace bench {
namespace {

using namespace engine;

constexpr float kSpeed = 5.0f;
constexpr float kGravity = -20.0f;
// Characters turn back beyond 30 m from the centre, while the floor reaches 100 m each way, so
// they stay well clear of its edge.
constexpr float kHalf = 30.0f;
constexpr float kTau = 6.28318530718f;

// One character: the peer's mover, line for line.
class Mover : public Component {
 public:
  // Call this after the CharacterController is on the object: the pointer is fetched once here,
  // and FixedUpdate uses it without a check. Seeding comes before Pick, which already draws from
  // the generator.
  void Setup(uint32_t seed) {
    rng_.seed(seed);
    controller_ = GetGameObject().GetComponent<CharacterController>();
    Pick();
  }
  void FixedUpdate() override {
    // Must equal the step that PeerScene::Frame passes to the world, or speed and turn times drift
    // from simulated time.
    const float dt = 0.02f;
    turnTimer_ -= dt;
    if (turnTimer_ <= 0.0f) Pick();
    const Vector3 p = GetTransform().GetPosition();
    // Replaces the heading in every step spent outside, so a heading just picked has no effect
    // there. At x = 31, z = 0 it becomes (-1, 0, 0). The vector can't be zero, since one
    // coordinate exceeds 30. Back inside, the inward heading stays until the timer runs out.
    if (std::fabs(p.x) > kHalf || std::fabs(p.z) > kHalf) dir_ = Vector3(-p.x, 0, -p.z).Normalized();
    velocity_.x = dir_.x * kSpeed;
    velocity_.z = dir_.z * kSpeed;
    // Gravity adds -0.4 m/s per step. On the floor the speed was reset to 0, so each step still
    // pushes down by 0.4 * 0.02 = 0.008 m and the controller has a floor to touch.
    velocity_.y += kGravity * dt;
    const CollisionFlags flags = controller_->Move(velocity_ * dt);
    if (HasFlag(flags, CollisionFlags::Below)) velocity_.y = 0.0f;
    if (HasFlag(flags, CollisionFlags::Above) && velocity_.y > 0.0f) velocity_.y = 0.0f;
  }

 private:
  void Pick() {
    const float a = Uniform(0.0f, 1.0f) * kTau;
    dir_ = Vector3(std::cos(a), 0, std::sin(a));
    turnTimer_ = Uniform(0.5f, 2.0f);
  }
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  std::mt19937 rng_;
  CharacterController* controller_ = nullptr;
  Vector3 dir_;
  Vector3 velocity_;
  float turnTimer_ = 0.0f;
};

// Keeps the number of bodies inside one trigger, from its messages. Like the
// peer's area it counts every solid body (the characters and the floor), not
// other triggers.
class Area : public Component, public PhysicsMessageReceiver {
 public:
  // Right only while each enter is matched by an exit and a collider doesn't switch its trigger
  // flag while inside.
  int inside = 0;
  void OnTriggerEnter(Collider& other) override { inside += other.IsTrigger() ? 0 : 1; }
  void OnTriggerExit(Collider& other) override { inside -= other.IsTrigger() ? 0 : 1; }
};

}  // namespace

// Reads every area's overlaps once per step, like the peer's _physics_process.
class PeerScene::Reader : public Component {
 public:
  std::vector<Area*> areas;
  OverlapRead read = OverlapRead::Triggers;
  uint64_t total = 0;
  double seconds = 0.0;
  void FixedUpdate() override {
    const auto t0 = std::chrono::steady_clock::now();
    if (read == OverlapRead::Triggers) {
      for (Area* area : areas) total += static_cast<uint64_t>(area->inside);
    } else {
      PhysicsSystem& physics = World::Current().GetOrAddSystem<PhysicsSystem>();
      for (Area* area : areas) {
        // The radius must match the trigger spheres made in the constructor, and ignoring triggers
        // matches the filter in Area, so both ways count the same kind of bodies. The floor counts
        // too: a sphere of radius 3 at y = 1 reaches below its top at y = 0. The buffer holds 256
        // colliders.
        const int n = physics.OverlapSphereNonAlloc(area->GetTransform().GetPosition(), 3.0f, buffer_,
                                                    LayerMask::Everything(), QueryTriggerInteraction::Ignore);
        total += static_cast<uint64_t>(n);
      }
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }

 private:
  std::array<Collider*, 256> buffer_{};
};

PeerScene::PeerScene(const PeerSceneOptions& options) : world_(std::make_unique<World>()) {
  world_->MakeCurrent();
  GameObject* ground = world_->CreateGameObject("Ground");
  ground->GetTransform().SetPosition({0, -1, 0});
  ground->AddComponent<BoxCollider>()->SetSize({200, 2, 200});

  // Smallest square grid that holds all bodies, 2 m apart and so clear of each other at radius
  // 0.4. For 200 bodies side is 15: body 0 starts at (-15, -15) and body 199 at x = 4 * 2 - 15 =
  // -7, z = 13 * 2 - 15 = 11.
  const int side = static_cast<int>(std::ceil(std::sqrt(std::max(options.bodies, 1))));
  for (int i = 0; i < options.bodies; ++i) {
    GameObject* body = world_->CreateGameObject("Body");
    body->SetLayer(1);
    body->GetTransform().SetPosition(
        {static_cast<float>((i % side) * 2 - side), 1.0f, static_cast<float>((i / side) * 2 - side)});
    auto* cc = body->AddComponent<CharacterController>();
    cc->SetRadius(0.4f);
    cc->SetHeight(1.8f);  // the peer's capsule: 1.0 of cylinder between two 0.4 caps
    // Each character gets its own seed, so headings differ between characters but repeat between
    // runs.
    body->AddComponent<Mover>()->Setup(1000u + static_cast<uint32_t>(i));
    bodies_.push_back(body);
  }

  GameObject* driver = world_->CreateGameObject("Reader");
  reader_ = driver->AddComponent<Reader>();
  reader_->read = options.read;
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> place(-30.0f, 30.0f);
  for (int j = 0; j < options.areas; ++j) {
    GameObject* area = world_->CreateGameObject("Area");
    area->SetLayer(2);
    const float x = place(rng);
    const float z = place(rng);
    area->GetTransform().SetPosition({x, 1.0f, z});
    auto* sphere = area->AddComponent<SphereCollider>();
    sphere->SetRadius(3.0f);
    sphere->SetTrigger(true);
    reader_->areas.push_back(area->AddComponent<Area>());
  }
}

PeerScene::~PeerScene() = default;

void PeerScene::Frame() { world_->Frame(0.02f); }

int PeerScene::BodiesOnFloor() const {
  int n = 0;
  for (GameObject* body : bodies_) n += body->GetComponent<CharacterController>()->IsGrounded() ? 1 : 0;
  return n;
}

double PeerScene::MeanBodyHeight() const {
  double sum = 0.0;
  for (GameObject* body : bodies_) sum += body->GetTransform().GetPosition().y;
  return bodies_.empty() ? 0.0 : sum / static_cast<double>(bodies_.size());
}

uint64_t PeerScene::OverlapTotal() const { return reader_->total; }
double PeerScene::AreaSeconds() const { return reader_->seconds; }
// Clears only the time; the overlap total keeps running from construction.
void PeerScene::ResetAreaTime() { reader_->seconds = 0.0; }

}  // namespace bench
