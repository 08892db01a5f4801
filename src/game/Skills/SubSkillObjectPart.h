#pragma once
// A secondary hit part of a skill (a second blast, a thrown blade, a mine):
// its own trigger, particles and order number, reported with each of its
// hits to the owning runtime skill. It only sets itself up, shapes its
// collider and switches it; all timing belongs to the skill that owns it.

#include "Hitbox/ColliderProperties.h"
#include "Skills/SkillEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/serialization/TypeBuilderFwd.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class HitboxCollider;
class SkillBaseObjectPart;
class UncommonParticleObject;

class SubSkillObjectPart : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<SubSkillObjectPart>& type);

  engine::Ref<SkillBaseObjectPart> main_skill;
  engine::Ref<engine::Transform> selfTransform;
  engine::Ref<engine::GameObject> selfObject;
  bool isSameSizeMain = false;
  bool isSamePositionMain = false;
  int order = 0;
  std::vector<engine::Ref<UncommonParticleObject>> skill_particle_array;
  std::vector<engine::Ref<engine::Transform>> skill_parent_array;
  engine::Ref<HitboxCollider> hitboxCollider;
  engine::Ref<engine::Collider> selfCollider;
  HitboxType hitboxType = HitboxType::None;
  engine::Vector3 center{0, 0, 0};
  engine::Vector3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 1.0f;
  ColliderProperties::CapsuleAxis direction = ColliderProperties::CapsuleAxis::Y_Axis;
  bool isInited = false;

  // True when the part shaped itself, false when it takes the main shape.
  virtual bool InitSubSkillObjectPart(SkillBaseObjectPart& _main);
  virtual void ResizeHitbox();
  virtual void MainResize(HitboxType mainType, const ColliderProperties& mainCollider);
  virtual void EnableHitbox();
  virtual void DisableHitbox();
  // Run on each fixed part, with the user's transform, when some skills are
  // used; empty unless a part needs it.
  virtual void SetUpSubSkill(engine::Transform* /*parentTransform*/) {}

 private:
  void Shape(HitboxType type, const engine::Vector3& c, const engine::Vector3& s, float r, float h,
             ColliderProperties::CapsuleAxis axis);
};

}  // namespace game
