#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <exception>

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // A throwing routine must not take the frame loop down with it: it ends here.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("routine ended by an exception: {}", e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
  finished = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::await_suspend(Handle parent) {
  // The child is owned by the parent's promise from here on; the scheduler
  // finds it through the `child` link and runs its first segment at once.
  Handle child = Release();
  child.promise().parent = parent;
  parent.promise().wait = WaitKind::Child;
  parent.promise().armed = true;
  parent.promise().child = child;
}

bool CoroutineHandle::IsRunning() const {
  RoutineScheduler* scheduler = RoutineScheduler::Current();
  return scheduler && id_ != 0 && scheduler->IsRunning(id_);
}

namespace detail {
void WaitAwaiter::await_suspend(Routine::Handle h) const {
  auto& promise = h.promise();
  promise.wait = kind;
  promise.predicate = predicate;
  promise.wakeTime = amount;  // relative here; the scheduler turns it into a deadline
  promise.armed = false;
}
}  // namespace detail

}  // namespace engine
