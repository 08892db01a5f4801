/*
 * Passes trigger contacts on to one receiver, looked up afresh at each contact. Awake caches the
 * object's own handles, and SetReceiver has to be called before contacts are reported.
 */
#include "Skills/SO_SkillType/SubSkillObject.h"

#include "Skills/SO_SkillType/ISubSkillHit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/physics/SphereCollider.h"

namespace game {

void SubSkillObject::Describe(engine::TypeBuilder<SubSkillObject>& type) {
  type.Field("selfCollider", &SubSkillObject::selfCollider)
      .RuntimeState("couting_value", &SubSkillObject::couting_value)
      .RuntimeState("index", &SubSkillObject::index)
      .RuntimeState("velocity_throw", &SubSkillObject::velocity_throw);
}

void SubSkillObject::Awake() {
  selfObject = &GetGameObject();
  selfTransform = &GetTransform();
  // A collider assigned in the asset is kept; the search is only a fallback.
  if (!selfCollider) selfCollider = GetGameObject().GetComponent<engine::SphereCollider>();
}

void SubSkillObject::SetColliderRadius(float _radius) {
  if (!selfCollider) {
    engine::Log::Warning("sub-skill object '{}': no SphereCollider; radius {} not set", GetGameObject().GetName(),
                         _radius);
    return;
  }
  selfCollider->SetRadius(_radius);
}

void SubSkillObject::SetReceiver(ISubSkillHit* receiver) {
  receiver_ = receiver;
  // The cast finds out whether the receiver is also a component, whose handle can show that it has
  // been destroyed.
  auto* component = dynamic_cast<engine::Component*>(receiver);
  receiverComponent_ = component;
  receiverIsComponent_ = component != nullptr;
}

ISubSkillHit* SubSkillObject::Receiver() const {
  // An empty handle means the component is gone, so the raw pointer must not be used. Other
  // receivers have no such check and must outlive this object or be replaced.
  if (receiverIsComponent_ && !receiverComponent_) return nullptr;
  return receiver_;
}

void SubSkillObject::OnTriggerEnter(engine::Collider& other) {
  if (ISubSkillHit* receiver = Receiver()) receiver->SubSkillHitCallback(*this, other);
}

}  // namespace game
