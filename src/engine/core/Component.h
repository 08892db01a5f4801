#pragma once
// A component: state and behaviour attached to one GameObject. Lifecycle
// callbacks are virtual; the per-frame ones (Update, FixedUpdate, LateUpdate,
// pause and quit) cost nothing for a type that does not override them,
// because AddComponent<T> records at compile time which ones T overrides.

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <functional>
#include <type_traits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;

// Phases a component can take part in; the bit is set when T overrides the callback.
enum class Phase : uint8_t { FixedUpdate, Update, LateUpdate, ApplicationPause, ApplicationQuit, Count };
constexpr size_t kPhaseCount = static_cast<size_t>(Phase::Count);

// The clock a delayed call waits on.
enum class DelayClock : uint8_t { Scaled, Realtime };

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  // Components are kept in the component pool (ComponentPool.h). Deleting
  // through a Component pointer passes the size of the most derived type.
  static void* operator new(size_t bytes);
  static void operator delete(void* block, size_t bytes);
  static void* operator new(size_t bytes, std::align_val_t alignment) { return ::operator new(bytes, alignment); }
  static void operator delete(void* block, size_t, std::align_val_t alignment) { ::operator delete(block, alignment); }

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;

  // Enabled flag of the component itself (a disabled component gets no
  // per-frame calls and had OnDisable called).
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in hierarchy.
  bool IsActiveAndEnabled() const;

  bool CompareTag(const std::string& tag) const;

  // Timed routines hosted by this component. The first segment runs inside the
  // call. Every routine of a host stops when the host's object is deactivated
  // or destroyed. Starting on an inactive object logs a warning and returns an
  // empty handle (the routine never runs).
  CoroutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Calls `call` once, `seconds` of game time from now (DelayClock::Scaled: it
  // waits while the time scale is 0) or of real time; never inside this call,
  // at the earliest in the next frame's routine step. A delayed call is a
  // routine of this component and stops as its routines do: when the object is
  // deactivated or destroyed (not when only the component is disabled), and by
  // StopAllCoroutines. On an inactive object it logs a warning and returns an
  // empty handle. The handle reads as running until the call has run.
  CoroutineHandle CallAfter(float seconds, std::function<void()> call, DelayClock clock = DelayClock::Scaled);
  void CancelDelayedCall(CoroutineHandle handle);
  // Every delayed call of this component; its other routines run on.
  void CancelDelayedCalls();
  bool HasDelayedCalls() const;

  // Lifecycle, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  // Internal bookkeeping used by the world.
  uint32_t PhaseMask() const { return phaseMask_; }
  int ExecutionOrder() const { return executionOrder_; }
  bool HasAwoken() const { return awoken_; }
  bool HasStarted() const { return started_; }

 private:
  friend class GameObject;
  friend class World;
  // Small, and the flags first (they fill the end of the Object header): a
  // small component's own fields then share the cache line of its vtable
  // pointer, which is all a frame pass reads of it. Where the component sits
  // in the phase lists is kept by the world, by table slot.
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  uint8_t phaseMask_ = 0;
  GameObject* gameObject_ = nullptr;
  int executionOrder_ = 0;  // lower runs first in every per-frame phase
  uint32_t kind_ = 0;       // World::KindOf(type, execution order): its run in the phase lists
};

// Which per-frame callbacks T overrides, computed from member pointer types:
// &T::Update has type void (Component::*)() only when no class between T and
// Component declares Update.
template <class T>
constexpr uint32_t PhaseMaskOf() {
  uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
    mask |= 1u << static_cast<uint32_t>(Phase::FixedUpdate);
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
    mask |= 1u << static_cast<uint32_t>(Phase::Update);
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
    mask |= 1u << static_cast<uint32_t>(Phase::LateUpdate);
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>)
    mask |= 1u << static_cast<uint32_t>(Phase::ApplicationPause);
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>)
    mask |= 1u << static_cast<uint32_t>(Phase::ApplicationQuit);
  return mask;
}

// A type may run before or after others in every phase by declaring
// `static constexpr int kExecutionOrder = -100;` (default 0). Within one execution
// order a pass goes type by type (in the order the types first joined), each
// type's components in start order.
template <class T>
constexpr int ExecutionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}

}  // namespace engine
