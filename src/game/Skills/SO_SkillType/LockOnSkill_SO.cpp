/*
 * Runs touch aiming as two coroutines on the host: one polls for a touch, the other lowers the
 * time scale step by step. They share a heap-held flag that tells the slowing routine to stop, so
 * it cannot slow time again after the wait has restored it. A touch that hits LockOnLayer is
 * turned into a unit direction and passed to the receiver.
 */
#include "Skills/SO_SkillType/LockOnSkill_SO.h"

#include "EntityBase.h"
#include "Skills/SO_SkillType/ILockOnReceiver.h"
#include "Skills/SO_SkillType/MovingSkill_SO.h"
#include "Skills/SkillBaseObjectPart.h"
#include "_Global/GlobalVariables.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/serialization/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"

namespace game {

namespace {

// The user behind the host, when the host is a skill or an entity.
const EntityBase* UserOf(const engine::Component* host) {
  if (const auto* skill = dynamic_cast<const SkillBaseObjectPart*>(host)) return skill->entityBase.Get();
  return dynamic_cast<const EntityBase*>(host);
}

}  // namespace

void LockOnSkill_SO::Describe(engine::TypeBuilder<LockOnSkill_SO>& type) {
  type.Field("LockOnLayer", &LockOnSkill_SO::LockOnLayer);
}

std::string LockOnSkill_SO::MissingNeed() const {
  if (LockOnLayer.value == 0) return "field 'LockOnLayer' is empty: no touch could ever lock on";
  return {};
}

engine::Vector3 LockOnSkill_SO::GetLockOnDirection(const EntityBase* source, const EntityBase* targeted_entity) const {
  // A missing entity gives the zero vector, as do two entities at almost the same spot, so callers
  // must be ready for no direction.
  if (!source || !targeted_entity) return {0, 0, 0};
  return MovingSkill_SO::SafeNormalize(targeted_entity->GetTransform().GetPosition() -
                                       source->GetTransform().GetPosition());
}

void LockOnSkill_SO::CallCursorDirection(engine::Transform* skill_transform, ILockOnReceiver* receiver,
                                         engine::Component* host) const {
  if (!host || !receiver) return;
  host->StartCoroutine(WaitForClickToCollider(skill_transform, receiver, host));
}

engine::Routine LockOnSkill_SO::WaitForClickToCollider(engine::Ref<engine::Transform> skill_transform,
                                                       ILockOnReceiver* receiver,
                                                       engine::Ref<engine::Component> host) const {
  // Runs when the routine's frame goes, on every way out, including the
  // engine stopping it with its host or its scene.
  struct RestoresTime {
    // Shared ownership keeps the flag readable for the slowing routine, which may resume after
    // this routine's frame is gone.
    std::shared_ptr<bool> over = std::make_shared<bool>(false);
    ~RestoresTime() {
      *over = true;
      engine::Time::SetTimeScale(1.0f);
    }
  } restore;
  if (!host) co_return;
  host->StartCoroutine(SlowDownTimeUntil(restore.over));

  auto* skill = dynamic_cast<SkillBaseObjectPart*>(host.Get());
  // Remembers which use began the wait, so a later use of the same skill is not mistaken for this
  // one.
  const SkillUseToken use = skill ? skill->CurrentUse() : 0;
  float counter = 0.0f;
  while (counter < max_time_slow) {
    // The receiver and skill are raw pointers, so the host handle is tested first after every
    // wait; this covers the receiver only if the host is its own component.
    if (!host) co_return;
    if (skill && !skill->IsCurrentUse(use)) co_return;
    if (const EntityBase* user = UserOf(host.Get()); user && user->IsDeath) co_return;
    if (engine::Input::TouchCount() > 0 && GlobalVariables::mainCamera) {
      const engine::Touch touch = engine::Input::GetTouch(0);
      const engine::Ray ray = GlobalVariables::mainCamera->ScreenPointToRay(engine::Vector3(touch.position, 0.0f));
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(ray, hit, engine::Mathf::Infinity, LockOnLayer)) {
        const engine::Vector3 from =
            skill_transform ? skill_transform->GetPosition() : host->GetTransform().GetPosition();
        // Time first: the receiver may start its throw at once.
        *restore.over = true;
        engine::Time::SetTimeScale(1.0f);
        receiver->CallBackLockOn(MovingSkill_SO::SafeNormalize(hit.point - from));
        co_return;
      }
    }
    co_await WFS_WaitClick;
    // Counts waits rather than measured time: at 0.02 a step, a limit of 7.01 allows about 351
    // polls.
    counter += kStep;
  }
}

// Used alone, the flag is never set, so the slowdown runs to its end and the caller has to restore
// the time scale.
engine::Routine LockOnSkill_SO::SlowDownTime() const { return SlowDownTimeUntil(std::make_shared<bool>(false)); }

engine::Routine LockOnSkill_SO::SlowDownTimeUntil(std::shared_ptr<bool> over) const {
  float counter = 0.0f;
  while (!*over) {
    if (engine::Time::TimeScale() > kSlowFloor) {
      // From 1.0, fourteen steps of 0.06 bring the scale to about 0.16; one more step or the
      // direct setting below then leaves it at about 0.1.
      engine::Time::SetTimeScale(engine::Time::TimeScale() - kSlowStep);
      co_await WFS_WaitSlowtime;
      counter += kStep;
      if (!(counter < kSlowLength)) co_return;
    } else {
      engine::Time::SetTimeScale(kSlowScale);
      co_return;
    }
  }
}

}  // namespace game
