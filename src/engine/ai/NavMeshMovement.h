#pragma once
// Base of tree actions that walk the owner's NavMeshAgent. At each run's
// start the settings below are applied to the agent (the agent's own values
// are restored when the run ends); derived tasks call SetDestination and
// HasArrived from OnUpdate. Register a derived task's fields with
//   NavMeshMovement::AddFields(registry.Register<MyTask>("MyTask").Field(...));

#include "engine/ai/Action.h"
#include "engine/ai/Shared.h"
#include "engine/ai/TaskRegistry.h"
#include "engine/core/Ref.h"

namespace engine {

class NavMeshAgent;

class NavMeshMovement : public Action {
 public:
  SharedFloat speed{10.0f};
  SharedFloat angularSpeed{120.0f};
  SharedFloat arriveDistance{0.2f};  // arrived when the remaining path is this short
  SharedBool stopOnTaskEnd{true};
  SharedBool updateRotation{true};

  void OnAwake() override;
  void OnStart() override;
  void OnEnd() override;
  void OnBehaviorComplete() override;
  void OnReset() override;

  template <class TaskT>
  static TaskTypeBuilder<TaskT>& AddFields(TaskTypeBuilder<TaskT>& builder) {
    return builder.Field("speed", &NavMeshMovement::speed)
        .Field("angularSpeed", &NavMeshMovement::angularSpeed)
        .Field("arriveDistance", &NavMeshMovement::arriveDistance)
        .Field("stopOnTaskEnd", &NavMeshMovement::stopOnTaskEnd)
        .Field("updateRotation", &NavMeshMovement::updateRotation);
  }
  template <class TaskT>
  static TaskTypeBuilder<TaskT> AddFields(TaskTypeBuilder<TaskT>&& builder) {
    AddFields(builder);
    return builder;
  }

 protected:
  // False when there is no agent or it is off the mesh.
  bool SetDestination(const Vector3& destination);
  // Not pending and the remaining distance is at most arriveDistance.
  bool HasArrived() const;
  Vector3 Velocity() const;
  // Halts the agent, keeping its path.
  void Stop();
  NavMeshAgent* Agent() const { return agent_.Get(); }

 private:
  Ref<NavMeshAgent> agent_;
  bool saved_ = false;
  float savedSpeed_ = 0.0f;
  float savedAngularSpeed_ = 0.0f;
  bool savedUpdateRotation_ = true;
};

}  // namespace engine
