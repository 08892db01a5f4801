/*
 * Binds a secondary hit part to the runtime skill that owns it, then shapes and switches the
 * part's collider. InitSubSkillObjectPart comes first: it stores the owner, replaces the particle
 * templates with copies and reports whether the part shaped itself. On false the part still has no
 * shape from here, and MainResize has to supply the main one. ResizeHitbox and MainResize both go
 * through Shape, which also picks selfCollider, and both end in DisableHitbox, so EnableHitbox is
 * a separate, later step.
 */
#include "Skills/SubSkillObjectPart.h"

#include "EntityBase.h"
#include "Hitbox/HitboxCollider.h"
#include "Particle/UncommonParticleObject.h"
#include "Skills/SkillBaseObjectPart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/Instantiate.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

namespace game {

void SubSkillObjectPart::Describe(engine::TypeBuilder<SubSkillObjectPart>& type) {
  type.Field("isSameSizeMain", &SubSkillObjectPart::isSameSizeMain)
      .Field("isSamePositionMain", &SubSkillObjectPart::isSamePositionMain)
      .Field("order", &SubSkillObjectPart::order)
      .Field("skill_particle_array", &SubSkillObjectPart::skill_particle_array)
      .Field("skill_parent_array", &SubSkillObjectPart::skill_parent_array)
      .Field("hitboxCollider", &SubSkillObjectPart::hitboxCollider)
      .Field("selfCollider", &SubSkillObjectPart::selfCollider)
      .Field("hitboxType", &SubSkillObjectPart::hitboxType)
      .Field("center", &SubSkillObjectPart::center)
      .Field("size", &SubSkillObjectPart::size)
      .Field("radius", &SubSkillObjectPart::radius)
      .AtLeast(0.0)
      .Field("height", &SubSkillObjectPart::height)
      .AtLeast(0.0)
      .Field("direction", &SubSkillObjectPart::direction)
      .RuntimeState("isInited", &SubSkillObjectPart::isInited);
}

bool SubSkillObjectPart::InitSubSkillObjectPart(SkillBaseObjectPart& _main) {
  isInited = true;
  selfTransform = &GetTransform();
  selfObject = &GetGameObject();
  main_skill = &_main;
  if (!hitboxCollider) hitboxCollider = GetGameObject().GetComponent<HitboxCollider>();

  SkillBase* definition = _main.shared_skill_base.Get();
  EntityBase* user = _main.entityBase.Get();
  // Puts the hitbox under the user's transform so that it moves with the body. A skill without a
  // definition or user skips this and still initializes.
  if (definition && definition->isSkillAttachWithBody && user && hitboxCollider && hitboxCollider->hitboxTransform) {
    hitboxCollider->hitboxTransform->SetParent(&user->GetTransform(), false);
  }
  // Each entry is a template before this loop and the part's own copy after it, so a second call
  // would copy the copies. A failed copy leaves the entry null.
  for (auto& particle : skill_particle_array) {
    if (!particle) continue;  // reported when the definition loaded
    auto* copy = engine::InstantiateAs<UncommonParticleObject>(particle->GetGameObject());
    particle = copy;
    if (copy) copy->Init();
  }
  if (hitboxCollider) {
    hitboxCollider->skill = &_main;
    hitboxCollider->subSkillOrder = order;
  }
  // Local positions are copied, so the two parts coincide only if their parents place them in the
  // same frame.
  if (isSamePositionMain) GetTransform().SetLocalPosition(_main.GetTransform().GetLocalPosition());
  if (!isSameSizeMain) {
    ResizeHitbox();
    return true;
  }
  return false;
}

void SubSkillObjectPart::ResizeHitbox() {
  Shape(hitboxType, center, size, radius, height, direction);
  DisableHitbox();
}

void SubSkillObjectPart::MainResize(HitboxType mainType, const ColliderProperties& mainCollider) {
  Shape(mainType, mainCollider.Center, mainCollider.Size, mainCollider.Radius, mainCollider.Height,
        mainCollider.Direction);
  DisableHitbox();
}

// Uses just the values the type needs: a sphere ignores size and height, a box ignores radius and
// height. If the matching collider is absent, selfCollider keeps its earlier value and switching
// goes on acting on that one. None changes nothing and logs nothing.
void SubSkillObjectPart::Shape(HitboxType type, const engine::Vector3& c, const engine::Vector3& s, float r, float h,
                               ColliderProperties::CapsuleAxis axis) {
  engine::GameObject& self = GetGameObject();
  auto missing = [&](const char* kind) {
    engine::Log::Warning("sub-skill part '{}' (order {}): shape {} but no {}; the part keeps its collider",
                         self.GetName(), order, kind, kind);
  };
  switch (type) {
    case HitboxType::Capsule:
      if (auto* capsule = self.GetComponent<engine::CapsuleCollider>()) {
        capsule->SetCenter(c);
        capsule->SetRadius(r);
        capsule->SetHeight(h);
        // The enum's number is passed on unchanged, so CapsuleAxis must keep the numbering the
        // collider expects.
        capsule->SetDirection(static_cast<int>(axis));
        selfCollider = capsule;
      } else {
        missing("CapsuleCollider");
      }
      break;
    case HitboxType::Sphere:
      if (auto* sphere = self.GetComponent<engine::SphereCollider>()) {
        sphere->SetCenter(c);
        sphere->SetRadius(r);
        selfCollider = sphere;
      } else {
        missing("SphereCollider");
      }
      break;
    case HitboxType::Box:
      if (auto* box = self.GetComponent<engine::BoxCollider>()) {
        box->SetCenter(c);
        box->SetSize(s);
        selfCollider = box;
      } else {
        missing("BoxCollider");
      }
      break;
    case HitboxType::None:
      break;
  }
}

void SubSkillObjectPart::EnableHitbox() {
  if (selfCollider) selfCollider->SetEnabled(true);
}

void SubSkillObjectPart::DisableHitbox() {
  // The list is emptied at switch-off, so contacts gathered in one activation are not carried into
  // the next.
  if (hitboxCollider) hitboxCollider->ClearAllCollidingObjectList();
  if (selfCollider) selfCollider->SetEnabled(false);
}

}  // namespace game
